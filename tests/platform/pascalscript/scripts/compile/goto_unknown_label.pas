// A goto names a declared label, never a number or a variable
var i: Integer;
begin
  i := 0;
  if i = 0 then goto 10;
end.
