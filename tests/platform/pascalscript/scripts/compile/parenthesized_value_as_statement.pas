// A parenthesized variable may be assigned; a parenthesized value is no statement.
var i: Integer;
begin
  (i) := 1;
  (i + 1);
end.
