var i: Integer;
begin
  if i = 1 Print('x');
end.
