// A Cardinal negated as a whole expression turns into an Int64 first; negated inside a
// larger expression it stays a Cardinal.
var c: Cardinal; i: Integer; i64: Int64; d: Double; v: Variant;
procedure TakeCardinal(x: Cardinal); begin Print(IntToStr(x)); end;
begin
  c := 4000000000;
  Print(IntToStr(-c));
  i := -c; Print(IntToStr(i));
  i64 := -c; Print(IntToStr(i64));
  d := -c; Print(FloatToStr(d));
  v := -c; Print(v); Print(IntToStr(VarType(v)));
  TakeCardinal(-c);
  Print(IntToStr(- - c));
  i64 := 0 - c; Print(IntToStr(i64));
  i64 := 1 * -c; Print(IntToStr(i64));
  if -c < 0 then Print('negative') else Print('wrapped');
  c := 5; Print(IntToStr(-c));
end.
