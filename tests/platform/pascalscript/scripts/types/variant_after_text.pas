// Text with a variant after it is a variant addition: '3' + v is 5 for the number 2 in v and
// 'x' + v an invalid cast; text in both is joined. An unassigned operand makes any result but
// a quotient unassigned, even beside a Null.
var v, u, r: Variant; s: string; ws: WideString; ch: Char;
procedure Show(const what: string; x: Variant); var t: string;
begin t := x; Print(what + ' [' + t + '] ' + IntToStr(VarType(x))); end;
begin
  v := 2; Show('3+v', '3' + v); Show('3.5+v', '3.5' + v);
  s := '1'; s := s + v; Print(s);
  ch := '3'; s := ch + v; Print(s);
  ws := '4'; ws := ws + v; Print(ws);
  v := True; s := '3' + v; Print(s);
  v := 'q'; Show('3+q', '3' + v); Print('a' + v + 'b');
  v := 2;
  try s := 'x' + v; except Print('x+v: ' + ExceptionParam); end;
  try s := '3' + v + 'x'; except Print('3+v+x: ' + ExceptionParam); end;
  u := Unassigned;
  s := 'x'; s := s + u; Print('[' + s + ']');
  v := 5; Show('v*u', v * u); Show('u-v', u - v); Show('v and u', v and u);
  v := Null; Show('null+u', v + u);
end.
