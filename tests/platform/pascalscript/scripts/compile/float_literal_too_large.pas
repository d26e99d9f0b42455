// A literal past the range of Extended: the reference takes it as an infinity without a
// word. Here the literal is refused.
var e: Extended;
begin
  e := 1e5000;
  Print(FloatToStr(e));
end.
