// A routine that takes a name already used is named in capitals.
var Total: Integer;
procedure Total;
begin
end;
begin
end.
