// Goto is a reserved word, no variable's name
var
  Goto: Integer;
begin
  Goto := 1;
end.
