// Check digit of a booking code
function CheckDigit(const Code: string): Char;
var i, Sum, W: Integer;
begin
  Sum := 0;
  W := 1;
  for i := 1 to Length(Code) do
  begin
    if (Code[i] >= '0') and (Code[i] <= '9') then
      Sum := Sum + (Ord(Code[i]) - Ord('0')) * W
    else if (Code[i] >= 'A') and (Code[i] <= 'Z') then
      Sum := Sum + (Ord(Code[i]) - Ord('A') + 10) * W;
    if W = 1 then W := 3 else W := 1;
  end;
  Result := Chr(Ord('0') + Sum mod 10);
end;

function Valid(const Full: string): Boolean;
begin
  Result := (Length(Full) > 1) and (CheckDigit(Copy(Full, 1, Length(Full) - 1)) = Full[Length(Full)]);
end;

var Code: string;
begin
  Code := 'AB1234';
  Code := Code + CheckDigit(Code);
  Print(Code);
  if Valid(Code) then Print('valido');
  if not Valid('AB12340') then Print('non valido');
  if not Valid('X') then Print('troppo corto');
  Print(UpperCase('àèìòù abc') + ' ' + LowerCase('ÀBC'));
  Print(IntToStr(Length('perché')));
end.
