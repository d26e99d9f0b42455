var e, f: Extended; d: Double; s: Single; c: Currency; v: Variant; i: Integer; b: Byte;
begin
  e := 123456789.123; Print('literal ' + FloatToStr(e) + ' ' + FloatToStr(123456789.123));
  d := 123456789.123; Print('double ' + FloatToStr(d));
  e := 123456.999999999999; Print(FloatToStr(e));
  e := 1e4000; Print(FloatToStr(e));
  e := 1e300; e := e * 1e300; Print(FloatToStr(e));
  e := StrToFloat('1e4000'); Print(FloatToStr(e));
  e := StrToFloat('1.000000000000000001'); Print('parsed ' + FloatToStr((e - 1) * 1e18));
  // The operation runs at the widest precision of its operands and keeps the type the left
  // one gives (the right one's when an integer is on the left).
  i := 1; e := 1e-18; d := 1; s := 1; b := 1; c := 1;
  Print('i+e ' + FloatToStr((i + e - 1) * 1e18) + ' e+i ' + FloatToStr((e + i - 1) * 1e18));
  Print('i-e ' + FloatToStr((i - e - 1) * 1e18) + ' b+e ' + FloatToStr((b + e - 1) * 1e18));
  Print('d+e ' + FloatToStr((d + e - 1) * 1e18) + ' e+d ' + FloatToStr((e + d - 1) * 1e18));
  Print('s+e ' + FloatToStr((s + e - 1) * 1e18) + ' lit ' + FloatToStr((1 + 1e-18 - 1) * 1e18));
  Print('c+e ' + FloatToStr((c + e - 1) * 1e18) + ' e+c ' + FloatToStr((e + c - 1) * 1e18));
  e := 1/3.0; s := 0.1; d := 0.1;
  Print('e*s ' + FloatToStr(e * s) + ' s*e ' + FloatToStr(s * e));
  Print('d*s ' + FloatToStr(d * s) + ' s*d ' + FloatToStr(s * d));
  i := 1; Print('i+s ' + FloatToStr(i + s) + ' i+d ' + FloatToStr(i + d));
  d := 3; f := 0.1; d := d * 0.1; Print('d*lit ' + FloatToStr((d - 0.3) * 1e17));
  // Variants hold Double.
  e := 1/3.0; v := e; Print(v); Print(IntToStr(VarType(v)));
  v := e * 1e10; e := v; Print(FloatToStr(e));
  v := 1e-18; e := 1; Print('e+v ' + FloatToStr((e + v - 1) * 1e18));
  s := 0.1; v := 1; Print('s+v ' + FloatToStr(s + v));
  // Currency with a float is worked out as a float and rounded back.
  c := 2; e := 1/3.0; c := c * e; Print('c*e ' + FloatToStr(c));
  c := 1.5; c := c + 0.00015; Print('c+lit ' + FloatToStr(c));
  // Comparisons see every float at full width.
  s := 0.1; d := 0.1; e := 0.1; c := 0.1;
  if s = 0.1 then Print('s=lit') else Print('s<>lit');
  if d = 0.1 then Print('d=lit') else Print('d<>lit');
  if e = d then Print('e=d') else Print('e<>d');
  if d < e then Print('d<e') else Print('d>=e');
  if c = e then Print('c=e') else Print('c<>e');
  i := 0; if i < 1e-4000 then Print('i<tiny');
  e := 2; Print('sqrt ' + FloatToStr((Sqrt(e) - 1.4142135623730950488) * 1e20));
  Print('pi ' + FloatToStr((Pi - 3.14159265358979323846) * 1e20));
  Print('cos ' + FloatToStr((Cos(1) - 0.5403023058681397174) * 1e20));
  e := 1e18 + 0.75; Print('int ' + FloatToStr(Int(e)));
  e := 123456789012.5; Print('round ' + IntToStr(Round(e)) + ' ' + IntToStr(Trunc(e)));
  e := 2.5; Print(IntToStr(Round(e)) + ' ' + FloatToStr(Abs(-e)));
end.
