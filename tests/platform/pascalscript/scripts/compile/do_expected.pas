var i: Integer;
begin
  for i := 1 to 2 Print('x');
end.
