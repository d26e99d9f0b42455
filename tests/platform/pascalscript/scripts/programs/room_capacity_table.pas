// Capacity table of a month: rooms by type, beds and extra beds, occupancy per night
type
  TRoomKind = (rkSingola, rkDoppia, rkTripla, rkSuite);
  TRoom = record
    Number: string;
    Kind: TRoomKind;
    Beds, Extra: Integer;
    Closed: Boolean;
  end;
var
  Rooms: array of TRoom;
  Occupied: array[1..31] of Integer;
  KindCount: array[0..3] of Integer;
  k: TRoomKind;
  i, Day, TotalBeds, Nights, DaysInMonth: Integer;
  Line, Header: string;

function KindName(Kind: TRoomKind): string;
begin
  case Kind of
    rkSingola: Result := 'Singola';
    rkDoppia: Result := 'Doppia';
    rkTripla: Result := 'Tripla';
  else
    Result := 'Suite';
  end;
end;

procedure AddRoom(const Number: string; Kind: TRoomKind; Extra: Integer; Closed: Boolean);
var n: Integer;
begin
  n := Length(Rooms);
  SetLength(Rooms, n + 1);
  Rooms[n].Number := Number;
  Rooms[n].Kind := Kind;
  Rooms[n].Beds := Ord(Kind) + 1;
  if Kind = rkSuite then Rooms[n].Beds := 2;
  Rooms[n].Extra := Extra;
  Rooms[n].Closed := Closed;
end;

function Cell(const Text: string; Width: Integer; Right: Boolean): string;
begin
  if Right then Result := Padl(Text, Width) else Result := Padr(Text, Width);
  Result := Result + '|';
end;

begin
  AddRoom('101', rkSingola, 0, False);
  AddRoom('102', rkDoppia, 1, False);
  AddRoom('103', rkDoppia, 0, True);
  AddRoom('201', rkTripla, 1, False);
  AddRoom('202', rkSuite, 2, False);
  AddRoom('7', rkDoppia, 0, False);
  for i := Low(KindCount) to High(KindCount) do KindCount[i] := 0;
  TotalBeds := 0;
  Header := Cell('Camera', 8, False) + Cell('Tipo', 8, False) + Cell('Letti', 6, True) + Cell('Agg.', 5, True);
  Print(Header);
  Print(Replicate('-', Length(Header)));
  for i := 0 to High(Rooms) do
    with Rooms[i] do
    begin
      Line := Cell(PadZ(Number, 4), 8, False) + Cell(KindName(Kind), 8, False) +
        Cell(IntToStr(Beds), 6, True) + Cell(IntToStr(Extra), 5, True);
      if Closed then
        Line := Line + ' chiusa'
      else
      begin
        TotalBeds := TotalBeds + Beds + Extra;
        Inc(KindCount[Ord(Kind)]);
      end;
      Print(Line);
    end;
  for k := rkSingola to rkSuite do
    Print(KindName(k) + ': ' + IntToStr(KindCount[Ord(k)]));
  Print('Letti disponibili: ' + IntToStr(TotalBeds));
  DaysInMonth := Trunc(EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 1));
  Nights := 0;
  for Day := 1 to DaysInMonth do
  begin
    Occupied[Day] := (Day * 7 + 3) mod (TotalBeds + 1);
    if DayOfWeek(EncodeDate(2024, 2, Day)) in [1, 7] then
      Occupied[Day] := TotalBeds;
    Nights := Nights + Occupied[Day];
  end;
  Print('Giorni: ' + IntToStr(DaysInMonth) + ' presenze: ' + IntToStr(Nights));
  Print('Occupazione: ' + FloatToStr(Round(Nights * 10000 / (TotalBeds * DaysInMonth)) / 100) + ' %');
  Line := '';
  for Day := 1 to 7 do
    Line := Line + FormatDateTime('ddd', EncodeDate(2024, 2, Day)) + '=' + IntToStr(Occupied[Day]) + ' ';
  Print(Trim(Line));
end.
