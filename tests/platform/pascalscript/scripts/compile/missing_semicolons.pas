var i: Integer;
begin
  i := 1
  i := i + 1
  Print(IntToStr(i))
end.
