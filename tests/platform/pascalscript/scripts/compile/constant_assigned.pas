const C = 5;
begin
  C := 3;
end.
