// A Double in a variant too large for a Single: the reference stores it without a word, and
// its runner dies of the overflow at the next float instruction, outside the handler. Here
// it is an invalid operation the script can catch.
var sg: Single; v: Variant;
begin
  sg := 1; v := 1e300;
  try sg := v; except Print('caught: ' + ExceptionParam); end;
  Print(FloatToStr(sg));
end.
