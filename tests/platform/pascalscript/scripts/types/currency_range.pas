// The ends of the Currency range: an Extended reaches them, a Double past them is an invalid
// operation, a float in a variant past them an invalid cast (text: an invalid operation).
var d: Double; e: Extended; cu: Currency; v: Variant;
begin
  cu := 922337203685477.5807; Print(FloatToStr(cu));
  e := 922337203685477.5807; cu := e; Print(FloatToStr(cu));
  d := -922337203685477.5808; cu := d; Print(FloatToStr(cu));
  v := -922337203685477.5808; cu := v; Print(FloatToStr(cu));
  d := 922337203685477.5807;
  try cu := d; except Print('Double: ' + ExceptionParam); end;
  v := 922337203685477.5807;
  try cu := v; except Print('variant: ' + ExceptionParam); end;
  v := -1e300;
  try cu := v; except Print('variant far: ' + ExceptionParam); end;
  v := '1e300';
  try cu := v; except Print('text: ' + ExceptionParam); end;
end.
