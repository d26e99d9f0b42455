// Text utilities a page uses to build codes
function PadLeft(const S: string; Len: Integer; Ch: Char): string;
begin
  Result := S;
  while Length(Result) < Len do
    Result := Ch + Result;
end;

function Capitalize(const S: string): string;
var i: Integer; Up: Boolean;
begin
  Result := LowerCase(S);
  Up := True;
  for i := 1 to Length(Result) do
  begin
    if Up and (Result[i] >= 'a') and (Result[i] <= 'z') then
      Result[i] := Chr(Ord(Result[i]) - 32);
    Up := (Result[i] = ' ') or (Result[i] = '''') or (Result[i] = '-');
  end;
end;

function CountChar(const S: string; C: Char): Integer;
var i: Integer;
begin
  Result := 0;
  for i := 1 to Length(S) do
    if S[i] = C then Inc(Result);
end;

var
  s, t: string;
  p: Integer;
begin
  Print(PadLeft('42', 6, '0'));
  Print(Capitalize('mARIO d''angelo-rossi'));
  s := 'Via Roma, 12; 38100 Trento (TN)';
  p := Pos(';', s);
  Print(Copy(s, 1, p - 1));
  Print(Trim(Copy(s, p + 1, Length(s))));
  t := s;
  Delete(t, 1, 9);
  Print(t);
  Insert('civico ', t, 1);
  Print(t);
  Print(UpperCase(s));
  Print(IntToStr(CountChar(s, ' ')));
  Print(IntToStr(Length(TrimLeft('   x  '))) + IntToStr(Length(TrimRight('   x  '))));
  Print(QuotedStr('l''hotel'));
  Print(Copy('abc', 2, 10) + '|' + Copy('abc', 5, 1) + '|' + Copy('abc', 0, 2));
  Print(IntToStr(Pos('', 'abc')) + ' ' + IntToStr(Pos('z', 'abc')));
  Print(StringOfChar('-', 10));
end.
