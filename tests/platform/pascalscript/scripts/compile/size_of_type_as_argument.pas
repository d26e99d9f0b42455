// Nor does it fit an argument.
begin
  Print(IntToStr(SizeOf(Integer)));
end.
