// A character no token starts with, where the assignment should be.
var i: Integer;
begin
  i ? 2;
end.
