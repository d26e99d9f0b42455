// A variant meets a float or a Currency with mod, shl, shr, and, or, xor: a type mismatch after
// the float. div and / take it.
var v, r: Variant; d: Double;
begin
  v := 7; d := 2;
  r := v div d; r := v / d;
  r := v mod d;
end.
