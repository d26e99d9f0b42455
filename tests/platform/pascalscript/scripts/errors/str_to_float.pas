var f: Double;
begin
  f := StrToFloat(' 2');
  Print(FloatToStr(f));
  f := StrToFloat('2 ');
end.
