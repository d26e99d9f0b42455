// A written constant negates in its own type: 2147483648 and Ord('A') are Cardinals, so
// -2147483648 is 2147483648 and -Ord('A') is 4294967231. A sign before a whole integer
// expression negates the value once stored, so the Integer -2147483648 negated into an Int64
// or a Currency is 2147483648; a Variant keeps the Integer.
var i: Integer; i64: Int64; c: Cardinal; cu: Currency; d: Double; v: Variant; ch: Char;
const Big = 3000000000; Low32 = -2147483647 - 1;
procedure TakeInt64(x: Int64); begin Print(IntToStr(x)); end;
function Negated(n: Integer): Int64; begin Result := -n; end;
begin
  Print(IntToStr(-2147483648) + ' ' + IntToStr(-2147483649) + ' ' + IntToStr(-4294967295) + ' ' + IntToStr(-4294967296));
  Print(IntToStr(-$80000000) + ' ' + IntToStr(- -2147483648) + ' ' + IntToStr(-2147483648 div 2));
  Print(IntToStr(-Big) + ' ' + IntToStr(-Low32) + ' ' + IntToStr(-Ord('A')) + ' ' + IntToStr(1 + -Ord('A')));
  i := -2147483648; i64 := -2147483648; d := -3000000000; Print(IntToStr(i) + ' ' + IntToStr(i64) + ' ' + FloatToStr(d));
  v := -2147483648; Print(v); Print(IntToStr(VarType(v)));
  v := 2147483648; Print(IntToStr(VarType(v)));
  v := -Ord('A'); Print(v);
  ch := 'A'; Print(IntToStr(-Ord(ch)));
  i := -2147483647; i := i - 1;
  Print(IntToStr(-i)); TakeInt64(-i); Print(IntToStr(Negated(i)));
  i64 := -i; Print(IntToStr(i64));
  i64 := -(i + 0); Print(IntToStr(i64));
  i64 := (-i); Print(IntToStr(i64));
  i64 := -(-i); Print(IntToStr(i64));
  i64 := -i + 0; Print(IntToStr(i64));
  cu := -i; Print(FloatToStr(cu));
  v := -i; Print(v); Print(IntToStr(VarType(v)));
  i := -i; Print(IntToStr(i));
  c := 5; i64 := -(c + 1); Print(IntToStr(i64));
end.
