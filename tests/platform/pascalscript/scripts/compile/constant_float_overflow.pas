// A constant float operation past the range of Extended fails the compile where the
// expression ends; 1e300 * 1e300 fits.
var e: Extended;
begin
  e := 1e300 * 1e300; Print(FloatToStr(e));
  if 1e4000 * 1e4000 * 0 > 0 then Print('never');
end.
