var c: Char; s: string;
begin
  s := 'abc';
  c := s;
end.
