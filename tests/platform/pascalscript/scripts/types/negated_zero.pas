// A sign before a whole integer expression stored as a float negates after the conversion,
// so an Integer 0 becomes -0.0; a signed right operand is worked out in its own type.
var i: Integer; b: Byte; d: Double; e: Extended; s: Single; c: Currency; v: Variant;
procedure TakeDouble(x: Double); begin Print(FloatToStr(x)); end;
begin
  i := 0; b := 0;
  d := -i; Print(FloatToStr(d));
  e := -i; s := -i; Print(FloatToStr(e) + ' ' + FloatToStr(s));
  c := -i; v := -i; Print(FloatToStr(c)); Print(v);
  d := -b; Print(FloatToStr(d));
  TakeDouble(-i); Print(FloatToStr(-i));
  d := -i * 2; Print(FloatToStr(d));
  d := (-i) * 2.5; Print(FloatToStr(d));
  d := 2.5 * (-i); Print(FloatToStr(d));
  d := 2.5 * -i; Print(FloatToStr(d));
  d := - -i; Print(FloatToStr(d));
  d := -0; Print(FloatToStr(d));
  d := 1 - -i; Print(FloatToStr(d));
  i := 1; d := -i / 2; Print(FloatToStr(d));
  d := -i div 2; Print(FloatToStr(d));
end.
