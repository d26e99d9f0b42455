// The reference's StrToFloat gives an 80-bit Extended, so '1e400' only overflows when it is
// stored in a Double, and then its runner dies of the floating-point exception. Here the
// conversion raises a math error the script can catch.
var d: Double;
begin
  try d := StrToFloat('1e400'); except Print('caught: ' + ExceptionParam); end;
  d := StrToFloat('1e300');
  Print(FloatToStr(d));
end.
