// Room rates by season: records, arrays of records, Format with widths
type
  TSeason = (sLow, sMid, sHigh);
  TRate = record
    Room: string;
    Beds: Integer;
    Price: array[TSeason] of Currency;
  end;
var
  Rates: array of TRate;
  s: TSeason;
  i: Integer;
  Total: Currency;

procedure AddRate(const ARoom: string; ABeds: Integer; PLow, PMid, PHigh: Currency);
var n: Integer;
begin
  n := Length(Rates);
  SetLength(Rates, n + 1);
  Rates[n].Room := ARoom;
  Rates[n].Beds := ABeds;
  Rates[n].Price[sLow] := PLow;
  Rates[n].Price[sMid] := PMid;
  Rates[n].Price[sHigh] := PHigh;
end;

function SeasonName(S: TSeason): string;
begin
  case S of
    sLow: Result := 'Bassa';
    sMid: Result := 'Media';
    sHigh: Result := 'Alta';
  end;
end;

begin
  AddRate('101', 2, 45.5, 60, 85.25);
  AddRate('102', 1, 30, 40.75, 55);
  AddRate('201', 3, 70, 90.1, 120.99);
  for i := 0 to High(Rates) do
  begin
    Total := 0;
    for s := sLow to sHigh do
      Total := Total + Rates[i].Price[s];
    Print(Format('%-6s %2d %10.2f %8.2f', [Rates[i].Room, Rates[i].Beds, Total, Total / 3]));
  end;
  for s := Low(TSeason) to High(TSeason) do
    Print(SeasonName(s) + ': ' + IntToStr(Ord(s)));
  Print(FloatToStr(Rates[2].Price[sHigh] * 7));
  Print(FloatToStr(Rates[1].Price[sMid] / 3));
end.
