var s: string; v: Variant;
begin
  s := 'abc';
  v := 2;
  Print(s[v]);
end.
