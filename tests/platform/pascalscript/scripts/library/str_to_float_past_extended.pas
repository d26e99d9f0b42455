// The reference reads a number past the range of Extended as an infinity without a word.
// Here it is a math error the script can catch.
var e: Extended;
begin
  e := StrToFloat('1e4000'); Print(FloatToStr(e));
  try e := StrToFloat('1e5000'); Print(FloatToStr(e)); except Print('caught: ' + ExceptionParam); end;
  try e := StrToFloat('-1e5000'); Print(FloatToStr(e)); except Print('caught: ' + ExceptionParam); end;
end.
