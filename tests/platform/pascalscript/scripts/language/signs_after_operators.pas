// A sign may follow any operator (and another sign, and not); it applies to the whole term
// after it and negates in that term's own type, unless the signed term is all there is.
var i, x, Sconto: Integer; b: Byte; v: Variant; d: Double;
begin
  i := 7; x := 3; Sconto := 5; b := 3; v := 'q';
  Print(IntToStr(100 - -Sconto));
  Print(IntToStr(x * -1));
  Print(IntToStr(i div -2));
  Print(IntToStr(2 * -(3 + 1)));
  Print(IntToStr(i * +2));
  Print(IntToStr(i div -2 * 3));
  Print(IntToStr(2 * -x shr 1));
  Print(IntToStr(2 * - - 3));
  Print(IntToStr(- - 3));
  Print(IntToStr(i mod -3));
  d := 2.5 * -x; Print(FloatToStr(d));
  if x > -i then Print('greater');
  Print(IntToStr(not -1 * 2));
  Print(IntToStr(0 + -b));
  Print(IntToStr(-b + 0));
  Print(IntToStr(-b * 2));
  Print(IntToStr(-b));
  if -b < 0 then Print('negative') else Print('wrapped');
  v := v + +'a'; Print(v);
end.
