// No value is a pointer to follow.
var i: Integer;
begin
  i := 1 ^ 2;
end.
