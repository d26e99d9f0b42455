// Percentages of occupancy rounded for the monthly form
var
  Beds, Presences, Day: Integer;
  Ratio: Double;

function Percent(Part, Whole: Integer): string;
var P: Double;
begin
  if Whole = 0 then
  begin
    Result := 'n/d';
    Exit;
  end;
  P := Part * 100 / Whole;
  Result := IntToStr(Trunc(P)) + ',' + IntToStr(Round((P - Trunc(P)) * 10));
end;

begin
  Beds := 51;
  for Day := 28 to 31 do
  begin
    Presences := Day * 37;
    Print(IntToStr(Day) + ' giorni: ' + Percent(Presences, Beds * Day));
  end;
  Print(Percent(1, 3) + ' ' + Percent(2, 3) + ' ' + Percent(0, 0));
  Ratio := 1234 / 51 / 30;
  Print(FloatToStr(Ratio));
end.
