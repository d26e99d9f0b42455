// Divisions and comparisons of integers take the left operand's sign: after a Byte, Word or
// Cardinal the right operand is read as a Cardinal, after a signed one a Cardinal is read as
// an Integer. Sums and products wrap to the left operand's type as before.
var b: Byte; w: Word; c: Cardinal; i, m: Integer; i64, big: Int64; sh: ShortInt; sm: SmallInt;
begin
  b := 20; w := 20; c := 20; i := 276; m := -3; i64 := -3; big := 4294967299; sh := -3; sm := 300;
  Print('div ' + IntToStr(b div -17) + ' ' + IntToStr(b div m) + ' ' + IntToStr(b mod m) + ' ' + IntToStr(w div m)
    + ' ' + IntToStr(c div m) + ' ' + IntToStr(c mod -3) + ' ' + IntToStr(b div sh) + ' ' + IntToStr(b div i64)
    + ' ' + IntToStr(b div big) + ' ' + IntToStr(b div i) + ' ' + IntToStr(b div -m) + ' ' + IntToStr(b / m));
  Print('int64 ' + IntToStr(c div i64) + ' ' + IntToStr(c mod i64) + ' ' + IntToStr(c div big));
  Print('wrap ' + IntToStr(b + m) + ' ' + IntToStr(b * m) + ' ' + IntToStr(c * m) + ' ' + IntToStr(w - 30));
  if b > -3 then Print('b > -3') else Print('b <= -3');
  if b > m then Print('b > m') else Print('b <= m');
  if c > -1 then Print('c > -1') else Print('c <= -1');
  if c > i64 then Print('c > i64') else Print('c <= i64');
  if b > big then Print('b > big') else Print('b <= big');
  if b = i then Print('b = i') else Print('b <> i');
  if m < b then Print('m < b') else Print('m >= b');
  if sh < b then Print('sh < b') else Print('sh >= b');
  c := 705032704; i64 := 5000000000;
  if c = i64 then Print('c = i64') else Print('c <> i64');
  c := 4000000000; m := -294967296; b := 200; sh := -56;
  if m = c then Print('m = c') else Print('m <> c');
  if m < c then Print('m < c') else Print('m >= c');
  if sh = b then Print('sh = b') else Print('sh <> b');
  Print('signed ' + IntToStr(m div c) + ' ' + IntToStr(sh div b) + ' ' + IntToStr(sm div b));
  b := b div m; Print(IntToStr(b));
end.
