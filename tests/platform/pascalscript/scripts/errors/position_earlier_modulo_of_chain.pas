// An earlier step of a chain that fails stays on its statement.
var i, j, k: Integer;
begin
  k := 1;
  j := k mod i mod k;
  Print('not reached');
end.
