type T = Integer;
const t = 5;
begin
  Print(IntToStr(t));
end.
