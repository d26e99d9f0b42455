// A report of monthly arrivals with while/repeat loops and an early exit
var
  Arrivals: array[1..12] of Integer;
  Month, Total, Best, BestMonth: Integer;

function MonthName(M: Integer): string;
begin
  case M of
    1: Result := 'Gennaio';
    2: Result := 'Febbraio';
    3..5: Result := 'Primavera ' + IntToStr(M);
    6, 7, 8: Result := 'Estate ' + IntToStr(M);
    9..11: Result := 'Autunno ' + IntToStr(M);
  else
    Result := 'Dicembre';
  end;
end;

function FirstEmpty: Integer;
var m: Integer;
begin
  Result := 0;
  for m := 1 to 12 do
    if Arrivals[m] = 0 then
    begin
      Result := m;
      Exit;
    end;
end;

begin
  for Month := 1 to 12 do
    Arrivals[Month] := (Month * 37) mod 11 * 10;
  Arrivals[4] := 0;
  Total := 0;
  Month := 1;
  while Month <= 12 do
  begin
    Total := Total + Arrivals[Month];
    Inc(Month);
  end;
  Print('Totale arrivi: ' + IntToStr(Total));
  Best := -1;
  BestMonth := 0;
  Month := 0;
  repeat
    Inc(Month);
    if Arrivals[Month] > Best then
    begin
      Best := Arrivals[Month];
      BestMonth := Month;
    end;
  until Month = 12;
  Print('Mese migliore: ' + MonthName(BestMonth) + ' (' + IntToStr(Best) + ')');
  Print('Primo mese vuoto: ' + IntToStr(FirstEmpty));
  for Month := 12 downto 1 do
  begin
    if Arrivals[Month] < 30 then Continue;
    Print(MonthName(Month) + ' ' + IntToStr(Arrivals[Month]));
  end;
  Print(FloatToStr(Total / 12));
end.
