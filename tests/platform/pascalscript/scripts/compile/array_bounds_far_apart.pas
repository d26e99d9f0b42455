// Bounds so far apart that their count overflows a 64-bit integer: the reference refuses them
// as a type mismatch at the bracket; here they are refused as any array too large for a script.
var Celle: array[-9223372036854775807..9223372036854775807] of Byte;
begin
  Print(IntToStr(High(Celle)));
end.
