// Division and comparison work at the left operand's width and signedness; Ord is a Cardinal.
var b: Byte; w: Word; c: Cardinal; i: Integer; i64: Int64; ch: Char; v: Variant;
begin
  b := 200; w := 600; c := 658; i := -2;
  Print('byte div/mod negative: ' + IntToStr(b div -2) + ' ' + IntToStr(b mod -7) + ' ' + IntToStr(b div i));
  Print('word div/mod negative: ' + IntToStr(w div -2) + ' ' + IntToStr(w mod -7));
  Print('cardinal div/mod negative: ' + IntToStr(c div -2) + ' ' + IntToStr(c mod i) + ' ' + IntToStr(c mod -$BF));
  i := -1;
  if c > i then Print('cardinal > -1') else Print('cardinal <= -1');
  if b > -1 then Print('byte > -1') else Print('byte <= -1');
  if i < c then Print('-1 < cardinal') else Print('-1 >= cardinal');
  c := 4294967295;
  if c = -1 then Print('cardinal = -1') else Print('cardinal <> -1');
  if i = c then Print('integer = cardinal') else Print('integer <> cardinal');
  Print('integer div cardinal: ' + IntToStr(i div c));
  b := 255;
  if b = i then Print('byte = -1') else Print('byte <> -1');
  i64 := -5; c := 600; b := 200; w := 600;
  Print('cardinal/byte/word with int64: ' + IntToStr(c mod i64) + ' ' + IntToStr(b div i64) + ' ' + IntToStr(w mod i64));
  c := 5; i64 := 4294967299;
  if c > i64 then Print('cardinal > int64') else Print('cardinal <= int64');
  i := 100; i64 := 4294967303;
  if i < i64 then Print('integer < int64') else Print('integer >= int64');
  Print('integer div int64: ' + IntToStr(i div i64) + ', byte div int64: ' + IntToStr(b div i64));
  ch := 'q'; i := -5;
  Print('Ord: ' + IntToStr(Ord(ch) - 200) + ' ' + IntToStr(Ord('A') - 100) + ' ' + IntToStr(Ord(i)) + ' '
    + IntToStr(Ord(i) - 1) + ' ' + IntToStr(Ord(i) div 2));
  if Ord(i) > 0 then Print('Ord(-5) > 0') else Print('Ord(-5) <= 0');
  v := Ord(ch) - 200; Print(v);
  i64 := Ord(ch) - 200; Print(IntToStr(i64));
  i := Ord(ch) - 200; Print(IntToStr(i));
end.
