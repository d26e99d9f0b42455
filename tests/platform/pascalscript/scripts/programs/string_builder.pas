// Words of a description: split, reverse and join
function SplitWords(const S: string): TStringList;
var i, Start: Integer;
begin
  Result := TStringList.Create;
  Start := 1;
  for i := 1 to Length(S) + 1 do
    if (i > Length(S)) or (S[i] = ' ') then
    begin
      if i > Start then Result.Add(Copy(S, Start, i - Start));
      Start := i + 1;
    end;
end;

function Reverse(const S: string): string;
var i: Integer;
begin
  Result := '';
  for i := Length(S) downto 1 do
    Result := Result + S[i];
end;

var W: TStringList; i: Integer; Out1: string;
begin
  W := SplitWords('  camera   doppia con  vista ');
  Print(IntToStr(W.Count));
  Out1 := '';
  for i := W.Count - 1 downto 0 do
    Out1 := Out1 + Reverse(W[i]) + '|';
  Print(Out1);
  W.Delimiter := ';';
  Print(W.DelimitedText);
  W.Free;
  Print(Reverse(''));
end.
