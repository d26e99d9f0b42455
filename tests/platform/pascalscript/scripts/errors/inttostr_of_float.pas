// The reference compiles an IntToStr of a float inside a concatenation and then silently
// drops the rest of the text; alone, IntToStr(2.5) is a type mismatch. Here both are.
var f: Double;
begin
  f := 2.5;
  Print('x' + IntToStr(f) + 'y');
end.
