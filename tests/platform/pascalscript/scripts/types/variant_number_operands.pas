// A number meets a variant as a variant: i + v is a Double for a Double in v. Between
// variants, / and div divide as the left operand's type does (a float as a float, a Currency
// as a Currency, anything else as div); an integer result is an Int64 only where both
// operands are integers and one is an Int64 or a Cardinal; beside a Currency the other
// operand is a Currency first. A sign before a whole variant negates the stored value.
var i: Integer; b: Byte; i64: Int64; c: Cardinal; cu: Currency; v, w, r: Variant; t: string;
  sg: Single; d: Double; e: Extended;
procedure Show(const what: string; x: Variant); var s: string;
begin s := x; Print(what + ' ' + s + ' ' + IntToStr(VarType(x))); end;
begin
  i := -5; v := -3.521;
  Show('i+v', i + v); Show('i-v', i - v); Show('i*v', i * v); Show('i/v', i / v);
  Show('(i+v)*2', (i + v) * 2); Show('3+v*1e-3', 3 + v * 1e-3);
  i := i * v; Print(IntToStr(i));
  b := 5; Show('b+v', b + v);
  i64 := -5; Show('i64/v', i64 / v); Show('i64*v', i64 * v);
  c := 5; v := 7; Show('c+7', c + v);
  i := 7; v := 2.5; Show('i div v', i div v); Show('i mod v', i mod v); Show('i shl v', i shl v);
  w := 7.0; v := 2; Show('dbl div int', w div v); Show('dbl mod int', w mod v);
  cu := 7; w := cu; Show('cur / int', w / v); Show('cur div int', w div v);
  w := '7'; Show('str / int', w / v);
  i64 := 7; w := i64; Show('i64 div int', w div v);
  v := 2.0; Show('i64 div dbl', w div v); Show('i64 and dbl', w and v);
  w := 7; i64 := 2; v := i64; Show('int / i64', w / v);
  i64 := 10000000000; w := i64; v := 2.0; Show('big / dbl', w / v);
  c := 4000000000; w := c; Show('card / dbl', w / v);
  d := -36.960887; cu := 35.0527; v := 9;
  Show('d/v', d / v); Show('d/v/cu', d / v / cu); d := 1.5 - d / v / cu; Print(FloatToStr(d));
  sg := -24.121; v := -5.96; e := sg - sg / 1e-3 * v; Print(FloatToStr(e));
  w := -4.10676522222222; Show('dbl*cur', w * cu); Show('dbl+cur', w + cu);
  w := cu; v := '2.25'; Show('cur+str', w + v);
  v := 0.00005; Show('tiny+cur', v + w);
  v := 6.492; sg := 40.5018; e := -1 / v / sg; Print(FloatToStr(e));
  v := 0; d := -v; Print(FloatToStr(d));
  v := -2147483647; v := v - 1; i64 := -v; Print(IntToStr(i64));
  v := 0; w := 7;
  try r := w div v; except Print('div by zero: ' + ExceptionParam); end;
end.
