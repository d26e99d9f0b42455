var c: Char;
begin
  c := 'a';
  c := Succ(c);
end.
