// Cents kept as Int64 and shown as euro
function Euro(Cents: Int64): string;
var Units, Rest: Int64; Sign: string;
begin
  Sign := '';
  if Cents < 0 then
  begin
    Sign := '-';
    Cents := -Cents;
  end;
  Units := Cents div 100;
  Rest := Cents mod 100;
  Result := IntToStr(Rest);
  if Rest < 10 then Result := '0' + Result;
  Result := Sign + IntToStr(Units) + ',' + Result;
end;

function Percent(Cents: Int64; P: Integer): Int64;
begin
  Result := (Cents * P + 50) div 100;
end;

var
  Total, Vat: Int64;
  Prices: array[0..3] of Int64;
  i: Integer;
  Big: Int64;
begin
  Prices[0] := 5550; Prices[1] := 1999; Prices[2] := 5; Prices[3] := -1200;
  Total := 0;
  for i := 0 to 3 do
  begin
    Total := Total + Prices[i];
    Print(Euro(Prices[i]));
  end;
  Print('Totale ' + Euro(Total));
  Vat := Percent(Total, 10);
  Print('IVA ' + Euro(Vat));
  Big := 2147483647;
  Big := Big * 3;
  Print(IntToStr(Big));
  Big := 9223372036854775807;
  Print(IntToStr(Big));
  Print(IntToStr(Big div 1000000007));
  Print(FloatToStr(Total / 100));
  i := 2147483647;
  i := i + 1;
  Print(IntToStr(i));
end.
