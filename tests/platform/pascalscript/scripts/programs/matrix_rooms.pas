// Occupancy grid: floors by days, as an array of arrays
const
  Floors = 3;
  Days = 7;
var
  Grid: array[1..Floors] of array[1..Days] of Integer;
  f, d, Busy, Best: Integer;
  Line: string;
begin
  for f := 1 to Floors do
    for d := 1 to Days do
      Grid[f][d] := (f * 3 + d * 5) mod 8;
  for f := 1 to Floors do
  begin
    Line := 'P' + IntToStr(f) + ' ';
    Busy := 0;
    for d := 1 to Days do
    begin
      Line := Line + IntToStr(Grid[f][d]);
      Busy := Busy + Grid[f][d];
    end;
    Print(Line + ' = ' + IntToStr(Busy));
  end;
  Best := 0;
  for d := 1 to Days do
  begin
    Busy := 0;
    for f := 1 to Floors do
      Busy := Busy + Grid[f][d];
    if Busy > Best then Best := Busy;
  end;
  Print('max giorno ' + IntToStr(Best));
  d := 8;
  Print(IntToStr(Grid[1][d]));
end.
