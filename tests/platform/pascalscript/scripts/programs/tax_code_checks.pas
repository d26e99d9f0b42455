// Constants of a page and character tests for validating a tax code
const
  MaxRooms = 24;
  TaxRate = 1.5;
  Title = 'Modulo C/59';

function IsLetter(C: Char): Boolean;
begin
  Result := (C >= 'A') and (C <= 'Z');
end;

function IsDigit(C: Char): Boolean;
begin
  Result := (C >= '0') and (C <= '9');
end;

function ValidTaxCode(const Code: string): Boolean;
var i: Integer;
begin
  Result := Length(Code) = 16;
  if not Result then Exit;
  for i := 1 to 16 do
  begin
    case i of
      1..6, 9, 12, 16:
        if not IsLetter(Code[i]) then Result := False;
      7, 8, 10, 11, 13..15:
        if not IsDigit(Code[i]) then Result := False;
    end;
    if not Result then Exit;
  end;
end;

var Discount: Double;
begin
  Print(Title + ' ' + IntToStr(MaxRooms) + ' ' + FloatToStr(TaxRate * MaxRooms));
  if ValidTaxCode('RSSMRA80A01L378X') then Print('valido');
  if not ValidTaxCode('RSSMRA80A01L378') then Print('corto');
  if not ValidTaxCode('RSSMRA8XA01L378X') then Print('cifra errata');
  Discount := 10;
  Print(FloatToStr(100 - -Discount) + ' ' + FloatToStr(Discount * -1) + ' ' + IntToStr(MaxRooms div -5));
  Print(IntToStr(2 * -(3 + 1)));
end.
