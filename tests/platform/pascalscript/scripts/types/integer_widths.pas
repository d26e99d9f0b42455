// The constant -2147483648 is the Cardinal 2147483648 negated in its own type.
var b: Byte; sh: ShortInt; w: Word; sm: SmallInt; i: Integer; c: Cardinal; i64: Int64; l: LongInt; lw: LongWord;
begin
  b := 255; b := b + 1; Print('byte ' + IntToStr(b));
  b := 300; Print('byte literal ' + IntToStr(b));
  sh := 127; sh := sh + 1; Print('shortint ' + IntToStr(sh));
  w := 65535; w := w + 1; Print('word ' + IntToStr(w));
  sm := -32768; sm := sm - 1; Print('smallint ' + IntToStr(sm));
  i := 2147483647; i := i + 1; Print('integer ' + IntToStr(i));
  c := 4294967295; c := c + 1; Print('cardinal ' + IntToStr(c));
  c := 0; c := c - 1; Print('cardinal below ' + IntToStr(c));
  i64 := 9223372036854775807; i64 := i64 + 1; Print('int64 ' + IntToStr(i64));
  l := -5; lw := 7; Print(IntToStr(l) + ' ' + IntToStr(lw));
  b := 200; i := 100;
  Print('left type byte: ' + IntToStr(b + i));
  Print('left type integer: ' + IntToStr(i + b));
  i := 2147483647; i64 := 10;
  Print('integer + int64: ' + IntToStr(i + i64));
  Print('int64 + integer: ' + IntToStr(i64 + i));
  i := 7;
  Print(IntToStr(i div 2) + ' ' + IntToStr(i mod 2) + ' ' + IntToStr(-7 div 2) + ' ' + IntToStr(-7 mod 2));
  Print(IntToStr(i / 2));
  Print(IntToStr(i and 3) + ' ' + IntToStr(i or 8) + ' ' + IntToStr(i xor 5) + ' ' + IntToStr(i shl 2) + ' ' + IntToStr(i shr 1));
  Print(IntToStr(not i) + ' ' + IntToStr(-i));
  Print(IntToStr(3000000000) + ' ' + IntToStr(-2147483648));
end.
