// Monthly movement page: arrivals and presences by origin, as a server page would print them
type
  TOrigin = record
    Code: string;
    Name: string;
    Arrivals, Presences: Integer;
  end;
var
  Origins: array of TOrigin;
  Days: TStringList;
  i, k, TotalA, TotalP, Month, Year, Last: Integer;
  Html: string;
  Average: Double;
  Stamp: TDateTime;

function FindOrigin(const Code: string): Integer;
var n: Integer;
begin
  Result := -1;
  for n := 0 to Length(Origins) - 1 do
    if Origins[n].Code = Code then
    begin
      Result := n;
      Break;
    end;
end;

procedure AddMovement(const Code, Name: string; Guests, Nights: Integer);
var n: Integer;
begin
  n := FindOrigin(Code);
  if n < 0 then
  begin
    n := Length(Origins);
    SetLength(Origins, n + 1);
    Origins[n].Code := Code;
    Origins[n].Name := Name;
  end;
  Origins[n].Arrivals := Origins[n].Arrivals + Guests;
  Origins[n].Presences := Origins[n].Presences + Guests * Nights;
end;

procedure SortByPresences;
var a, b: Integer; Tmp: TOrigin;
begin
  for a := 0 to High(Origins) - 1 do
    for b := a + 1 to High(Origins) do
      if (Origins[b].Presences > Origins[a].Presences) or
         ((Origins[b].Presences = Origins[a].Presences) and (Origins[b].Code < Origins[a].Code)) then
      begin
        Tmp := Origins[a];
        Origins[a] := Origins[b];
        Origins[b] := Tmp;
      end;
end;

function Td(const Text: string; Right: Boolean): string;
begin
  if Right then
    Result := '<td align="right">' + Text + '</td>'
  else
    Result := '<td>' + Text + '</td>';
end;

begin
  Month := 8; Year := 2024;
  AddMovement('IT-RM', 'Roma', 2, 3);
  AddMovement('DE', 'Germania', 4, 7);
  AddMovement('IT-MI', 'Milano', 1, 1);
  AddMovement('DE', 'Germania', 2, 2);
  AddMovement('FR', 'Francia', 3, 2);
  AddMovement('IT-RM', 'Roma', 1, 10);
  AddMovement('CH', 'Svizzera', 6, 1);
  SortByPresences;
  Html := '<table>' + #13#10 + '<tr><th>Provenienza</th><th>Arrivi</th><th>Presenze</th></tr>' + #13#10;
  TotalA := 0; TotalP := 0;
  for i := 0 to High(Origins) do
  begin
    Html := Html + '<tr>' + Td(Origins[i].Name + ' (' + Origins[i].Code + ')', False) +
      Td(IntToStr(Origins[i].Arrivals), True) + Td(IntToStr(Origins[i].Presences), True) + '</tr>' + #13#10;
    TotalA := TotalA + Origins[i].Arrivals;
    TotalP := TotalP + Origins[i].Presences;
  end;
  Html := Html + '<tr><th>Totale</th>' + Td(IntToStr(TotalA), True) + Td(IntToStr(TotalP), True) + '</tr></table>';
  Print(Html);
  if TotalA > 0 then
  begin
    Average := TotalP / TotalA;
    Print('Permanenza media: ' + FloatToStr(Round(Average * 100) / 100));
  end;
  Days := TStringList.Create;
  try
    Last := Trunc(EncodeDate(Year, Month + 1, 1) - 1 - EncodeDate(Year, Month, 1)) + 1;
    for k := 1 to Last do
    begin
      Stamp := EncodeDate(Year, Month, k);
      if DayOfWeek(Stamp) = 1 then
        Days.Add(FormatDateTime('ddd d', Stamp));
    end;
    Print('Domeniche di ' + FormatDateTime('mmmm yyyy', EncodeDate(Year, Month, 1)) + ': ' + Days.CommaText);
    Print('Ultimo giorno: ' + IntToStr(Last) + ', ' + FormatDateTime('dddd', EncodeDate(Year, Month, Last)));
  finally
    Days.Free;
  end;
end.
