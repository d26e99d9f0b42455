// Age of a guest on arrival and the season of the stay
function AgeOn(Born, Day: TDateTime): Integer;
var by, bm, bd, y, m, d: Word;
begin
  DecodeDate(Born, by, bm, bd);
  DecodeDate(Day, y, m, d);
  Result := y - by;
  if (m < bm) or ((m = bm) and (d < bd)) then Dec(Result);
end;

function Season(Day: TDateTime): string;
var y, m, d: Word;
begin
  DecodeDate(Day, y, m, d);
  case m of
    12, 1, 2: Result := 'inverno';
    3..5: Result := 'primavera';
    6..8: Result := 'estate';
  else
    Result := 'autunno';
  end;
end;

var Born, Arrival: TDateTime; h, n, s, ms: Word;
begin
  Born := EncodeDate(2006, 8, 15);
  Arrival := EncodeDate(2024, 8, 14);
  Print(IntToStr(AgeOn(Born, Arrival)) + ' ' + Season(Arrival));
  Arrival := Arrival + 1;
  Print(IntToStr(AgeOn(Born, Arrival)) + ' ' + Season(Arrival));
  Print(Season(EncodeDate(2024, 12, 1)) + ' ' + Season(EncodeDate(2024, 10, 31)));
  DecodeTime(EncodeTime(18, 30, 15, 250), h, n, s, ms);
  Print(IntToStr(h) + ':' + IntToStr(n) + ':' + IntToStr(s) + '.' + IntToStr(ms));
  Print(FormatDateTime('dd mmmm yyyy', Arrival));
  Print(FormatDateTime('ddd dd/mm', Arrival));
  Print(IntToStr(Trunc(EncodeDate(2024, 3, 31) - EncodeDate(2024, 3, 1))));
end.
