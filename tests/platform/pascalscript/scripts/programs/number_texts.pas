// Numbers written into a form: integers and floats of all sizes
var d: Double; i: Integer; e: Extended;
begin
  Print(FloatToStr(0) + ' ' + FloatToStr(-0.5) + ' ' + FloatToStr(100) + ' ' + FloatToStr(1e21) + ' ' + FloatToStr(1.5e-7));
  Print(FloatToStr(123456.789) + ' ' + FloatToStr(0.000123) + ' ' + FloatToStr(2/3));
  d := 1;
  for i := 1 to 20 do d := d * 10;
  Print(FloatToStr(d));
  Print(FloatToStr(d + 1));
  e := 1 / 7;
  Print(FloatToStr(e));
  Print(IntToStr(Round(2.5)) + IntToStr(Round(3.5)) + IntToStr(Round(-2.5)) + IntToStr(Trunc(-2.7)));
  Print(IntToStr(-2147483647 - 1));
  Print(IntToStr(StrToInt('-0042')));
  try
    i := StrToInt('99999999999');
    Print(IntToStr(i));
  except
    Print(ExceptionParam);
  end;
  Print(FloatToStr(StrToFloat('3,5')));
end.
