// Trim of a number compiles only to fail when it runs: its result fits a variant, not a
// string.
var s: string;
begin
  s := Trim(5);
end.
