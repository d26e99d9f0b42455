var i: Integer;
begin
  while i < 2 Print('x');
end.
