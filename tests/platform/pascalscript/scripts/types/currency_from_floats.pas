// A float becomes a Currency scaled at its own precision, then rounded half to even: the
// Single -140.791748046875 is -1407917.5 ten-thousandths as a Single, so -140.7918; the
// Double 0.00025 is 2.5, so 0.0002. A Currency with a float scales the float so and works on
// ten-thousandths, and the result keeps the left operand's type.
var sg: Single; d: Double; e: Extended; cu, c0: Currency; v: Variant;
begin
  sg := 1.1; cu := sg - 141.89175; Print(FloatToStr(cu));
  sg := -140.791748046875; cu := sg; Print(FloatToStr(cu));
  sg := 1677.7217; cu := sg; Print(FloatToStr(cu));
  sg := 9.2e14; cu := sg; Print(FloatToStr(cu));
  d := 0.00025; cu := d; Print(FloatToStr(cu));
  d := 0.00035; cu := d; Print(FloatToStr(cu));
  d := 0.00015; cu := d; Print(FloatToStr(cu));
  e := 0.00015; cu := e; Print(FloatToStr(cu));
  sg := -140.791748046875; v := sg; cu := v; Print(FloatToStr(cu));
  c0 := 0.5; sg := -281.58349609375; cu := c0 * sg; Print(FloatToStr(cu));
  c0 := 0.5; sg := 0.00029; cu := c0 * sg; Print(FloatToStr(cu));
  c0 := -860.2892; sg := -8.185739517211914; cu := c0 * sg; Print(FloatToStr(cu));
  c0 := 16777217; sg := 1.5; cu := c0 * sg; Print(FloatToStr(cu));
  c0 := 0; sg := -140.791748046875; Print(FloatToStr(c0 + sg) + ' ' + FloatToStr(c0 - sg));
  c0 := 1.2345; sg := 3.1; Print(FloatToStr(c0 / sg));
  c0 := 1; d := -140.791748046875; cu := c0 * d; Print(FloatToStr(cu));
  c0 := 1.1; sg := 0.1; d := sg * c0; Print(FloatToStr(d)); v := sg * c0; Print(v);
  d := 0.1; d := d + c0; Print(FloatToStr(d - 1.2));
  d := c0 * sg; Print(FloatToStr(d));
  sg := 44.8132; c0 := -31.2048; d := sg * c0; Print(FloatToStr(d));
  cu := sg * c0; Print(FloatToStr(cu));
  d := 0.3; Print(FloatToStr(d - c0) + ' ' + FloatToStr(d / c0));
  sg := 3e37; c0 := 1;
  try d := sg * c0; except Print('scaled Single on the left: ' + ExceptionParam); end;
  d := 1e305;
  try d := d + c0; except Print('past Double: ' + ExceptionParam); end;
  sg := 1e35; c0 := 1;
  try cu := c0 * sg; except Print('scaled Single: ' + ExceptionParam); end;
  sg := 0;
  try cu := c0 / sg; except Print('by zero: ' + ExceptionParam); end;
  c0 := 0;
  try cu := c0 / sg; except Print('zero by zero: ' + ExceptionParam); end;
  try sg := sg / c0; except Print('Single by zero: ' + ExceptionParam); end;
  cu := 1; cu := cu / sg;
  Print('not reached');
end.
