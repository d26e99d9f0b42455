// FloatToStr writes twelve decimals of the value's leading digits, and an exponent once the
// text would pass 255 characters.
var e: Extended; d: Double;
begin
  e := 1e25/3; Print(FloatToStr(e));
  d := 1e25/3; Print(FloatToStr(d));
  e := 1e10/7; Print(FloatToStr(e));
  d := 1e10/7; Print(FloatToStr(d));
  e := 1e18/7; Print(FloatToStr(e));
  e := 1e9/7; Print(FloatToStr(e));
  e := 123456789012345678.9; Print(FloatToStr(e));
  e := 18446744073709551615.0; Print(FloatToStr(e));
  e := 0.0000000000005; Print(FloatToStr(e));
  e := 0.0000000000025; Print(FloatToStr(e));
  e := 2.0000000000005; Print(FloatToStr(e));
  e := 2.0000000000015; Print(FloatToStr(e));
  e := 0.0001220703125; Print(FloatToStr(e));
  e := 999999.9999999999999; Print(FloatToStr(e));
  e := -7.77777777777777777777; Print(FloatToStr(e));
  e := -1e-4900; Print(FloatToStr(e));
  e := 1e240/7; Print(FloatToStr(e));
  e := 1.4e241; Print(FloatToStr(e));
  e := -1.4e241; Print(FloatToStr(e));
  e := 1e243/7; Print(FloatToStr(e));
  e := 1.25e300; Print(FloatToStr(e));
  e := 1.95e300; Print(FloatToStr(e));
  e := 9.96e300; Print(FloatToStr(-e));
  e := 1.249999999999999999e300; Print(FloatToStr(e));
  e := 1.24999999999999999992e300; Print(FloatToStr(e));
  e := 1.18973149535723176e4932; Print(FloatToStr(e));
end.
