begin
  IntToStr(5) := 'a';
end.
