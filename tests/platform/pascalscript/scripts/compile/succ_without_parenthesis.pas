// Succ without its parenthesis.
var i: Integer;
begin
  i := Succ;
end.
