// Arrivals of a month grouped by week
var
  D, First, Last: TDateTime;
  Y, M, Day: Word;
  Week, Nights: Integer;
  Line: string;

function DaysInMonth(Year, Month: Word): Integer;
begin
  case Month of
    4, 6, 9, 11: Result := 30;
    2: if (Year mod 4 = 0) and ((Year mod 100 <> 0) or (Year mod 400 = 0)) then Result := 29 else Result := 28;
  else
    Result := 31;
  end;
end;

begin
  First := EncodeDate(2024, 2, 1);
  DecodeDate(First, Y, M, Day);
  Last := EncodeDate(Y, M, DaysInMonth(Y, M));
  Print('Mese ' + FormatDateTime('mm/yyyy', First) + ' giorni ' + IntToStr(DaysInMonth(Y, M)));
  Week := 1;
  Line := '';
  D := First;
  while D <= Last do
  begin
    Line := Line + FormatDateTime('dd', D) + ' ';
    if DayOfWeek(D) = 1 then
    begin
      Print('Sett. ' + IntToStr(Week) + ': ' + Line);
      Line := '';
      Inc(Week);
    end;
    D := D + 1;
  end;
  if Line <> '' then Print('Sett. ' + IntToStr(Week) + ': ' + Line);
  Nights := Trunc(EncodeDate(2024, 12, 31) - EncodeDate(2024, 1, 1)) + 1;
  Print('Notti anno: ' + IntToStr(Nights));
  Print(FormatDateTime('dd/mm/yyyy', EncodeDate(1999, 12, 31) + 1));
  Print(FormatDateTime('yyyymmdd', EncodeDate(2023, 7, 4)));
  Print(FormatDateTime('dd/mm/yy hh:nn:ss', EncodeDate(2023, 7, 4) + EncodeTime(13, 45, 30, 0)));
  try
    D := EncodeDate(2023, 2, 30);
  except
    Print('data errata: ' + ExceptionParam);
  end;
end.
