// A float in a variant shows as its first 17 significant digits rounded half up to 15, so
// 979612029843162.5 shows as 979612029843163; an exponent from 1E15 on and below 1E-5.
var v: Variant; sg: Single; d: Double; e: Extended; cu: Currency; s: string;
begin
  v := 979612029843162.5; Print(v);
  d := 979612029843162.5; v := d; s := v; Print(s);
  e := 979612029843162.5; v := e; Print(v);
  v := 979612029843162.5; v := v + 0; Print(v);
  sg := -7.39e-20; v := sg; Print(v);
  sg := -1.53222e-18; v := sg; Print(v);
  sg := 6.6; v := sg; Print(v);
  cu := 454298577021.3155; v := cu; Print(v);
  cu := -12345678901.23455; v := cu; Print(v);
  v := 123456789012345.0; Print(v);
  v := 1234567890123456.0; Print(v);
  v := 1e15; Print(v); v := 1e-5; Print(v); v := 0.00009999999999999999; Print(v);
  v := -2.5e300; Print(v); v := 1.5e-5; Print(v); v := 1/3; Print(v);
  d := 99999999999999.99; v := d; Print(v);
  d := 9.999999999999995; v := d; Print(v);
  d := 0.1; v := d * 3; Print(v);
end.
