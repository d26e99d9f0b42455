// A character no token starts with, where an operand should be.
var i: Integer;
begin
  i := 1 + ?;
end.
