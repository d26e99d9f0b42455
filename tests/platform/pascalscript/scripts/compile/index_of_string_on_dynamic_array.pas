var a: array of Integer;
begin
  SetLength(a, 2);
  Print(IntToStr(a['1']));
end.
