var s: Single; d: Double;
begin
  s := 3e38;
  try s := s * 10; except Print('product: ' + ExceptionParam); end;
  d := 1e300;
  s := d;
  Print(FloatToStr(s));
end.
