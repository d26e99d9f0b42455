var s: string;
begin
  s := 'abc';
  Print(s[3]);
  Print(s[5]);
end.
