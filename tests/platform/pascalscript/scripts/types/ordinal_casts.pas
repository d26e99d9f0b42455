// Casts between ordinal types keep the value's low bytes: integers among themselves, and
// enumerations and Booleans with integer or enumeration variables; characters only with
// characters. Constants cast to integers only.
type TE = (eA, eB, eC);
var e: TE; b: Boolean; i: Integer; by: Byte; c: Char; w: WideChar;
begin
  i := 258; by := 2; e := eC; c := 'b'; w := 'x';
  b := Boolean(i); Print('boolean of 258 ' + IntToStr(Ord(b)));
  b := Boolean(e); Print('boolean of eC ' + IntToStr(Ord(b)));
  e := TE(by); Print('enumeration of 2 ' + IntToStr(Ord(e)));
  i := 300; e := TE(i); Print('enumeration of 300 ' + IntToStr(Ord(e)));
  e := TE(High(by)); Print('enumeration of High ' + IntToStr(Ord(e)));
  i := Integer(b); Print('integer of a boolean ' + IntToStr(i));
  by := Byte(300); Print('byte of 300 ' + IntToStr(by));
  i := Cardinal(-1); Print('cardinal of -1 ' + IntToStr(i));
  w := WideChar(c); c := Char(w); Print('characters ' + c);
end.
