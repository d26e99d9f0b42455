// UpperCase, LowerCase, Trim, the padding functions, Pos, Copy and Insert take any value where
// they read a text: what is no text compiles, and the call fails when it runs. The result of
// such a call fits a variant and nothing else; Pos's is a number as always.
var s: string; i: Integer; v: Variant; sl: TStringList; d: Double;

function Two: Integer;
begin
  Print('argument worked out');
  Result := 2;
end;

procedure Show(name: string);
begin
  Print(name + ': ' + ExceptionToString(ExceptionType, ExceptionParam));
end;

begin
  s := 'abc'; d := 1.5; sl := TStringList.Create;
  try UpperCase(1); except Show('uppercase as a statement'); end;
  try LowerCase(True); except Show('lowercase of a boolean'); end;
  try v := Trim(d); except Show('trim into a variant'); end;
  try v := Padl(1, 3); except Show('padl'); end;
  try Padr(sl, 3); except Show('padr of an object'); end;
  try PadZ(d, 3); except Show('padz'); end;
  try i := Pos(1, 2); except Show('pos into an integer'); end;
  try i := Pos(s, Two) + 1; except Show('pos in an operation'); end;
  try if Pos(d, s) = 0 then Print('zero'); except Show('pos compared'); end;
  try Copy(1, 2, 3); except Show('copy as a statement'); end;
  try v := Copy(d, 1, 1); except Show('copy into a variant'); end;
  try Insert(1, s, 1); except Show('insert'); end;
  Print('still ' + s);
  v := UpperCase(v);
  Print('a variant is text ' + IntToStr(Pos(v, 'xx')));
  Trim(5);
  Print('not reached');
end.
