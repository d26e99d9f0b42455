// High and Low of a value: a string's length and 1; an enumeration's or Boolean's the byte
// that holds it (255 and 0, an Integer); a wide string's, a character's or a number's none,
// found when the call runs ("Could not call proc").
type TE = (eA, eB, eC); TR = record e: TE; end;
var i: Integer; by: Byte; s: string; ws: WideString; c: Char; w: WideChar; e: TE; b: Boolean;
  r: TR; v: Variant; d: Double;

procedure Show(name: string);
begin
  Print(name + ': ' + ExceptionToString(ExceptionType, ExceptionParam));
end;

begin
  s := 'abc'; ws := 'wxyz'; c := 'c'; w := 'w'; e := eB; b := True; r.e := eC;
  Print('string ' + IntToStr(High(s)) + ' ' + IntToStr(Low(s)) + ' ' + IntToStr(High(s + 'd')));
  Print('enumeration ' + IntToStr(High(e)) + ' ' + IntToStr(Low(e)) + ' ' + IntToStr(High(r.e)));
  Print('boolean ' + IntToStr(High(b)) + ' ' + IntToStr(Ord(High(b))));
  i := High(e) + 1; Print('worked out as an Integer ' + IntToStr(i));
  by := High(e); Print('into a byte ' + IntToStr(by));
  v := High(b); Print(v);
  try i := High(ws); except Show('wide string'); end;
  try i := Low(ws + 'a'); except Show('wide string expression'); end;
  try i := High(c); except Show('char'); end;
  try i := Low(w); except Show('widechar'); end;
  try i := High(s[1]); except Show('string character'); end;
  try i := High(Chr(65)); except Show('chr'); end;
  try v := High(c); except Show('char into a variant'); end;
  try i := High(d); except Show('double'); end;
  i := High(ws);
  Print('not reached');
end.
