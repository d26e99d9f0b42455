var d: Double; s: Single; e: Extended; i: Integer; c: Currency;
begin
  d := 1/3; Print('int/int ' + FloatToStr(d));
  d := 1.0/3; Print(FloatToStr(d));
  d := 2.5; Print(FloatToStr(d));
  d := 0.1; Print(FloatToStr(d));
  d := 100; Print(FloatToStr(d));
  d := 1e20; Print(FloatToStr(d));
  d := -0.000001234; Print(FloatToStr(d));
  d := 123.456; Print(FloatToStr(d));
  d := 0.0000000000015; Print(FloatToStr(d));
  d := 2.0000000000005; Print(FloatToStr(d));
  d := -0.0; Print(FloatToStr(d));
  d := 1e300; Print(FloatToStr(d));
  d := -2.5e300; Print(FloatToStr(d));
  s := 0.1; Print('single ' + FloatToStr(s));
  d := s; Print(FloatToStr(d));
  e := 1/3.0; Print('extended ' + FloatToStr(e));
  i := 3; d := 1.5;
  Print(FloatToStr(i + d) + ' ' + FloatToStr(d + i) + ' ' + FloatToStr(i * d) + ' ' + FloatToStr(d / 2));
  Print(FloatToStr(7 / 2) + ' ' + FloatToStr(7.0 / 2) + ' ' + FloatToStr(7 div 2.0));
  d := 5; Print(FloatToStr(d * 0.1));
  Print(IntToStr(Round(2.5)) + ' ' + IntToStr(Round(3.5)) + ' ' + IntToStr(Round(-2.5)) + ' ' + IntToStr(Trunc(-2.7)));
  Print(FloatToStr(Int(2.7)) + ' ' + FloatToStr(Abs(-2.5)) + ' ' + FloatToStr(Sqrt(2)) + ' ' + FloatToStr(Pi));
  Print(FloatToStr(Sin(0)) + ' ' + FloatToStr(Cos(0)));
  if d > 0.4 then Print('compare float');
  if i < d then Print('int below float');
end.
