// An Extended constant too large for the Double it is stored in: the reference's runner dies
// of the floating-point overflow. Here it is a math error, like any other narrowing.
var d: Double;
begin
  d := 1e4000;
  Print(FloatToStr(d));
end.
