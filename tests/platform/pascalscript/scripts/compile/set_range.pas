var c: Char;
begin
  c := 'k';
  if c in ['a'..'z'] then Print('lower');
end.
