var c, k: Currency; d: Double; i: Integer;
begin
  c := 1.23456; Print(FloatToStr(c));
  c := c * 2; Print(FloatToStr(c));
  c := 1/3.0; Print(FloatToStr(c));
  c := -1.5; Print(FloatToStr(c));
  k := 3; c := 10; Print(FloatToStr(c / k));
  i := 2; c := i + c; Print(FloatToStr(c));
  d := 0.5; c := c + d; Print(FloatToStr(c));
  if c > 1 then Print('big');
end.
