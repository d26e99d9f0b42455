// The reference ends without a word when a Single product overflows inside try (outside
// it, its runner dies of the floating-point exception). Here it is a math error like any
// other, which the script can catch.
var s: Single;
begin
  s := 1e30;
  try s := s * 1e30; except Print('caught: ' + ExceptionParam); end;
  Print(FloatToStr(s));
end.
