// Room features as sets of an enum
type
  TFeature = (fBalcony, fSeaView, fBath, fTV, fMinibar, fAir);
  TFeatures = set of TFeature;
var
  Standard: TFeatures;
  Rooms: array[1..4] of TFeatures;
  r: Integer;
  f: TFeature;

function FeatureName(F: TFeature): string;
begin
  case F of
    fBalcony: Result := 'balcone';
    fSeaView: Result := 'vista mare';
    fBath: Result := 'bagno';
    fTV: Result := 'TV';
    fMinibar: Result := 'frigobar';
  else
    Result := 'aria';
  end;
end;

function Describe(S: TFeatures): string;
var f: TFeature;
begin
  Result := '';
  for f := fBalcony to fAir do
    if f in S then
    begin
      if Result <> '' then Result := Result + ', ';
      Result := Result + FeatureName(f);
    end;
  if Result = '' then Result := '(nessuna)';
end;

function CountOf(S: TFeatures): Integer;
var f: TFeature;
begin
  Result := 0;
  for f := fBalcony to fAir do
    if f in S then Inc(Result);
end;

begin
  Standard := [fBath, fTV];
  Rooms[1] := Standard + [fBalcony];
  Rooms[2] := Standard + [fSeaView, fAir] - [fTV];
  Rooms[3] := [];
  Rooms[4] := [fBalcony, fSeaView, fBath, fTV, fMinibar, fAir];
  Include(Rooms[3], fMinibar);
  Exclude(Rooms[4], fTV);
  for r := 1 to 4 do
    Print(IntToStr(r) + ': ' + Describe(Rooms[r]) + ' (' + IntToStr(CountOf(Rooms[r])) + ')');
  if Rooms[1] * Rooms[2] = [fBath] then Print('in comune solo il bagno');
  if Standard <= Rooms[1] then Print('1 standard');
  if not (Standard <= Rooms[2]) then Print('2 non standard');
  f := fTV;
  Inc(f);
  Print(FeatureName(f));
  Print(IntToStr(Ord(fAir)));
end.
