// An Int64 on the right of div, mod or a comparison keeps its width against an Integer, and
// against a Cardinal in a division; a SmallInt or a ShortInt reads it as 32 bits, and so do
// two constants. Ord of a constant is a Cardinal constant.
var i: Integer; c: Cardinal; sm: SmallInt; sh: ShortInt; b: Byte; i64, big: Int64; q: Int64;
procedure Check(const what: string; r: Boolean);
begin if r then Print(what + ' T') else Print(what + ' F'); end;
begin
  i := 2147483647; c := 4000000000; sm := 1000; sh := 100; b := 200;
  i64 := 9223372036854775807; big := 4294967297;
  Print(IntToStr(i div big) + ' ' + IntToStr(c div big) + ' ' + IntToStr(b div big));
  Print(IntToStr(sm div big) + ' ' + IntToStr(sm mod big) + ' ' + IntToStr(sm div i64) + ' ' + IntToStr(sh div big));
  Check('sm<big', sm < big); Check('sh>i64', sh > i64); Check('i<big', i < big);
  Print(IntToStr(5 div 4294967297) + ' ' + IntToStr(5 mod 4294967297) + ' ' + IntToStr(5 div big));
  Print(IntToStr(2147483647 div 9223372036854775807) + ' ' + IntToStr(3000000000 div 4294967297));
  q := Ord(-5); Print(IntToStr(q)); q := Ord(2147483647 div 9223372036854775807); Print(IntToStr(q));
  i := -5; q := Ord(i); Print(IntToStr(q)); q := Ord(i) + 0; Print(IntToStr(q));
end.
