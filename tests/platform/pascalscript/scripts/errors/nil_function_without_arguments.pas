// A function called through nil fails on its own statement.
type TF = function: Integer;
var f: TF;
begin
  f();
  Print('not reached');
end.
