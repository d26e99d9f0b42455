// No variable is a pointer to follow, not even as the target.
var i: Integer;
begin
  i^ := 2;
end.
