// The assignment never comes: the value ends where := stands.
var i: Integer;
begin
  i + 1 := 2;
end.
