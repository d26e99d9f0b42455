// Assigned reads a name: a number in its place is an unknown identifier.
var o: TObject;
begin
  if Assigned(1) then Print('?');
end.
