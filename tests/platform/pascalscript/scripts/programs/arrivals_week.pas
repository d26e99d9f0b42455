// Arrivals and departures of a week read from typed dates, with nights and weekday names
type
  TStay = record
    Guest: string;
    Arrival, Departure: TDateTime;
  end;
var
  Stays: array[0..5] of TStay;
  Count, i, Errors: Integer;
  WeekStart, Day: TDateTime;
  Y, M, D, H, N, S, MS: Word;
  Texts: TStringList;

function ReadDate(const Text: string; var Value: TDateTime): Boolean;
var Dd, Mm, Yy, p: Integer; Rest: string;
begin
  Result := False;
  Rest := Text;
  p := Pos('/', Rest);
  if p = 0 then Exit;
  Dd := StrToIntDef(Copy(Rest, 1, p - 1), 0);
  Delete(Rest, 1, p);
  p := Pos('/', Rest);
  if p = 0 then Exit;
  Mm := StrToIntDef(Copy(Rest, 1, p - 1), 0);
  Delete(Rest, 1, p);
  Yy := StrToIntDef(Rest, 0);
  if (Yy > 0) and (Yy < 100) then Yy := Yy + 2000;
  Result := TryEncodeDate(Yy, Mm, Dd, Value);
end;

procedure AddStay(const Guest, FromText, ToText: string);
var A, B: TDateTime;
begin
  if not ReadDate(FromText, A) or not ReadDate(ToText, B) then
  begin
    Print('Date errate per ' + Guest + ': ' + FromText + ' - ' + ToText);
    Inc(Errors);
    Exit;
  end;
  if B <= A then
  begin
    Print('Partenza non successiva all''arrivo per ' + Guest);
    Inc(Errors);
    Exit;
  end;
  Stays[Count].Guest := Guest;
  Stays[Count].Arrival := A;
  Stays[Count].Departure := B;
  Inc(Count);
end;

function WeekDayName(Value: TDateTime): string;
begin
  case DayOfWeek(Value) of
    1: Result := 'domenica';
    2: Result := 'lunedì';
    3: Result := 'martedì';
    4: Result := 'mercoledì';
    5: Result := 'giovedì';
    6: Result := 'venerdì';
  else
    Result := 'sabato';
  end;
end;

begin
  Count := 0; Errors := 0;
  AddStay('Rossi Mario', '30/12/2024', '2/1/25');
  AddStay('Bianchi Anna', '31/12/2024', '31/12/2024');
  AddStay('Verdi Luca', '29/02/2023', '03/03/2023');
  AddStay('Neri Paola', '28/02/2024', '01/03/2024');
  AddStay('Gialli Ugo', '1-1-2025', '3/1/2025');
  AddStay('Blu Ada', '01/01/2025', '05/01/2025');
  Print('Soggiorni validi: ' + IntToStr(Count) + ', errati: ' + IntToStr(Errors));
  for i := 0 to Count - 1 do
    with Stays[i] do
      Print(Padr(Guest, 14) + FormatDateTime('dd/mm/yyyy', Arrival) + ' ' + WeekDayName(Arrival) +
        ' -> ' + FormatDateTime('d mmmm yyyy', Departure) + ' notti ' + IntToStr(Trunc(Departure - Arrival)));
  WeekStart := EncodeDate(2024, 12, 30);
  Texts := TStringList.Create;
  try
    for i := 0 to 6 do
    begin
      Day := WeekStart + i;
      DecodeDate(Day, Y, M, D);
      Texts.Add(PadZ(IntToStr(D), 2) + '.' + PadZ(IntToStr(M), 2) + ' ' + Copy(WeekDayName(Day), 1, 3));
    end;
    Print(Texts.CommaText);
    Texts.Delimiter := ';';
    Print(Texts.DelimitedText);
  finally
    Texts.Free;
  end;
  DecodeTime(EncodeTime(23, 59, 58, 999) + EncodeTime(0, 0, 1, 1), H, N, S, MS);
  Print(IntToStr(H) + ':' + IntToStr(N) + ':' + IntToStr(S) + '.' + IntToStr(MS));
  Print(FormatDateTime('yyyy-mm-dd"T"hh:nn:ss', EncodeDate(2025, 1, 2) + EncodeTime(7, 30, 0, 0)));
  Print(FormatDateTime('dddd d mmmm yyyy, h:nn am/pm', EncodeDate(2025, 1, 5) + EncodeTime(15, 5, 0, 0)));
end.
