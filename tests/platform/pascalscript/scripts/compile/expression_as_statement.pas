// An operator after the first name reads on to the end of the whole expression,
// before a line break and the next statement.
var i: Integer;
begin
  i * 2 div 3 = -1
  i := 2;
end.
