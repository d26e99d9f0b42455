type TDay = (Mon, Tue, Wed);
var i: Integer; b: Byte; d: TDay; c: Char; i64: Int64;
begin
  b := 250; Inc(b); Print(IntToStr(b));
  d := Mon; Inc(d); Inc(d); Print(IntToStr(Ord(d)));
  c := 'a'; Print(c);
  i64 := 1; Inc(i64); Print(IntToStr(i64));
  d := Wed; Inc(d); Print(IntToStr(Ord(d)));
  d := Mon; Dec(d); Dec(d); Print(IntToStr(Ord(d)));
end.
