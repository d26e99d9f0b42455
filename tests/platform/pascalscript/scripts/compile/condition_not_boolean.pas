var i: Integer;
begin
  if i then Print('x');
end.
