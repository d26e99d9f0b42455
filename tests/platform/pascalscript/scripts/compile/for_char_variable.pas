var c: Char; s: string;
begin
  for c := 'a' to 'e' do s := s + c;
end.
