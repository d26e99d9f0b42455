// Once the earlier divisions of a chain worked in the variable succeed, the last one fails
// at the next statement.
var i, j, k: Integer;
begin
  i := 1;
  j := k div i * 2 div k;
  Print('not reached');
end.
