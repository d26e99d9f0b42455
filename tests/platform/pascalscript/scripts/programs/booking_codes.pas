// Booking codes: a check letter from the digits, masking of document numbers, fixed-width police records
const
  Letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
var
  Weights: array[0..4] of Integer;
  Codes: TStringList;
  i: Integer;
  Code, Masked, Rec: string;

function CheckLetter(const Digits: string): Char;
var k, Sum: Integer; c: Char;
begin
  Sum := 0;
  for k := 1 to Length(Digits) do
  begin
    c := Digits[k];
    if (c >= '0') and (c <= '9') then
      Sum := Sum + (Ord(c) - Ord('0')) * Weights[(k - 1) mod 5]
    else if (c >= 'A') and (c <= 'Z') then
      Sum := Sum + Ord(c) - 55;
  end;
  Result := Letters[Sum mod 26 + 1];
end;

function Valid(const Code: string): Boolean;
begin
  Result := (Length(Code) > 1) and (StrGet(Code, Length(Code)) = CheckLetter(Copy(Code, 1, Length(Code) - 1)));
end;

procedure MaskDocument(var Doc: string; Keep: Integer);
var k: Integer;
begin
  for k := 1 to Length(Doc) - Keep do
    if Doc[k] <> ' ' then StrSet('*', k, Doc);
end;

function Field(const Value: string; Width: Integer; Numeric: Boolean): string;
begin
  Result := Copy(Value, 1, Width);
  if Numeric then
    Result := PadZ(Result, Width)
  else
    while Length(Result) < Width do Result := Result + ' ';
end;

begin
  Weights[0] := 3; Weights[1] := 7; Weights[2] := 1; Weights[3] := 3; Weights[4] := 7;
  Codes := TStringList.Create;
  Codes.Add('20240001');
  Codes.Add('2024A17');
  Codes.Add('');
  Codes.Add('99999999');
  for i := 0 to Codes.Count - 1 do
  begin
    Code := Codes[i];
    if Code = '' then
    begin
      Print('codice vuoto');
      Continue;
    end;
    Code := Code + CheckLetter(Code);
    Print(Code + ' ' + IntToStr(Ord(Valid(Code))));
    Code[2] := 'X';
    if not Valid(Code) then Print(Code + ' non valido');
  end;
  Masked := 'AX 1234567';
  MaskDocument(Masked, 3);
  Print(Masked);
  Masked := 'CA12345BB';
  Insert('-', Masked, 3);
  Insert('/', Masked, Length(Masked) - 1);
  Print(Masked);
  Delete(Masked, 1, 3);
  Print(Masked + ' ' + IntToStr(Length(Masked)));
  Rec := Field('16', 2, True) + Field('02/01/2025', 10, False) + Field('3', 2, True) +
    Field('ROSSI', 50, False) + Field('MARIO', 30, False) + Field('1', 1, True);
  Print('[' + Rec + '] ' + IntToStr(Length(Rec)));
  Print(UpperCase(Copy(Rec, 15, 8)) + '|' + LowerCase(Trim(Copy(Rec, 60, 20))) + '|');
  Print(AnsiUpperCase('perché così') + ' ' + AnsiLowerCase('ÀÈÌÒÙ'));
  Codes.Free;
end.
