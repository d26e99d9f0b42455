var a, b: Boolean;
begin
  if a < b then Print('x');
end.
