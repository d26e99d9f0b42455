var x: Variant;
begin
  x := 1 + -'a';
end.
