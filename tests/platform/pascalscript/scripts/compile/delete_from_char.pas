// Delete from a character variable: its numbers are checked first, then the variable.
var c: Char; n: Integer;
begin
  n := 1;
  Delete(c, n, 1);
end.
