// The reference's compiler dies of a floating-point overflow on this literal. Here the
// literal is refused.
var d: Double;
begin
  d := 1e4000;
  Print(FloatToStr(d));
end.
