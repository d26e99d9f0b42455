// A comparison of two variables stored in a variable is placed, when it fails, at the next
// statement, as a value stored as it is.
var v: Variant; b: Boolean; i: Integer;
begin
  v := 'x';
  b := v > i;
  Print('not reached');
end.
