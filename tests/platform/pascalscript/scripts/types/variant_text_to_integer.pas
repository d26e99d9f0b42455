// Text in a variant becomes an integer only where it spells one as StrToInt reads it (blanks
// before, a sign, decimal, $ or 0x digits); "2.5" is an invalid cast. A Byte or a Word reads
// text as a character does: "7" is 55, and longer text is a type mismatch.
var i: Integer; i64: Int64; b: Byte; w: Word; v: Variant;
procedure T(const s: string);
begin
  v := s;
  try i := v; Print('[' + s + '] ' + IntToStr(i)); except Print('[' + s + '] ' + ExceptionParam); end;
end;
begin
  T('7'); T(' 7'); T('7 '); T('7.0'); T('1e3'); T('$10'); T('0x10'); T('2.5'); T('-3'); T('+4'); T('');
  T('abc'); T('3000000000'); T('2,5');
  v := '2.5';
  try i64 := v; except Print('Int64: ' + ExceptionParam); end;
  try Print(IntToStr(v)); except Print('argument: ' + ExceptionParam); end;
  try v := v div 2; except Print('div: ' + ExceptionParam); end;
  v := '2.5'; v := v * 2; Print(v);
  v := '2.5'; v := 2 + v; Print(v);
  v := '2.5';
  try b := v; except Print('Byte: ' + ExceptionParam); end;
  try w := v; except Print('Word: ' + ExceptionParam); end;
  v := '7'; b := v; w := v; Print(IntToStr(b) + ' ' + IntToStr(w));
  v := 2.5; b := v; Print(IntToStr(b));
end.
