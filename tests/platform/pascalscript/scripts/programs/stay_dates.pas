// Nights of a stay and the day of week of arrival
var
  Arrival, Departure, D: TDateTime;
  Y, M, Dd: Word;
  Nights, i: Integer;
  Days: array[1..7] of string;
begin
  Days[1] := 'dom'; Days[2] := 'lun'; Days[3] := 'mar'; Days[4] := 'mer';
  Days[5] := 'gio'; Days[6] := 'ven'; Days[7] := 'sab';
  Arrival := EncodeDate(2024, 2, 27);
  Departure := EncodeDate(2024, 3, 2);
  Nights := Trunc(Departure - Arrival);
  Print('Notti: ' + IntToStr(Nights));
  for i := 0 to Nights - 1 do
  begin
    D := Arrival + i;
    DecodeDate(D, Y, M, Dd);
    Print(IntToStr(Dd) + '/' + IntToStr(M) + '/' + IntToStr(Y) + ' ' + Days[DayOfWeek(D)]);
  end;
  Print(FormatDateTime('d mmm yy', EncodeDate(2023, 12, 5)));
  Print(FormatDateTime('dddd', EncodeDate(2023, 12, 5)));
  Print(FormatDateTime('hh:nn:ss', EncodeTime(9, 5, 3, 0)));
  Print(FormatDateTime('dd/mm/yyyy hh:nn', EncodeDate(2020, 2, 29) + EncodeTime(23, 59, 0, 0)));
  Print(IntToStr(DayOfWeek(EncodeDate(2000, 1, 1))));
  Print(FloatToStr(EncodeDate(1900, 1, 1)));
  if IsLeapYear(2100) then Print('bis') else Print('non bis');
  Print(DateToStr(EncodeDate(2023, 3, 15)));
end.
