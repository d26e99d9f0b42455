// A float overflow in an earlier step stays on its statement.
var x, y: Double;
begin
  x := 1e300;
  y := x * x * 2;
  Print('not reached');
end.
