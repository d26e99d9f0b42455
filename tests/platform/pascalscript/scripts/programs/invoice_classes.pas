// Invoice lines as records handled by routines with var and const parameters
type
  TLineKind = (lkPlain, lkDiscount);
  TLine = record
    Kind: TLineKind;
    Descr: string;
    Qty: Integer;
    Price: Currency;
    Percent: Integer;
  end;
  TLines = array of TLine;

procedure AddLine(var Lines: TLines; const ADescr: string; AQty: Integer; APrice: Currency; APercent: Integer);
var n: Integer;
begin
  n := Length(Lines);
  SetLength(Lines, n + 1);
  Lines[n].Descr := ADescr;
  Lines[n].Qty := AQty;
  Lines[n].Price := APrice;
  Lines[n].Percent := APercent;
  if APercent > 0 then Lines[n].Kind := lkDiscount else Lines[n].Kind := lkPlain;
end;

function Amount(const L: TLine): Currency;
begin
  Result := L.Qty * L.Price;
  if L.Kind = lkDiscount then
    Result := Result * (100 - L.Percent) / 100;
end;

function Describe(const L: TLine): string;
begin
  Result := L.Descr + ' x' + IntToStr(L.Qty);
  if L.Kind = lkDiscount then
    Result := Result + ' -' + IntToStr(L.Percent) + '%';
end;

procedure Totals(const Lines: TLines; out Gross, Net: Currency);
var i: Integer;
begin
  Gross := 0;
  Net := 0;
  for i := 0 to High(Lines) do
  begin
    Gross := Gross + Lines[i].Qty * Lines[i].Price;
    Net := Net + Amount(Lines[i]);
  end;
end;

var
  Lines: TLines;
  i: Integer;
  G, N: Currency;
begin
  AddLine(Lines, 'Pernottamento', 3, 55.50, 0);
  AddLine(Lines, 'Colazione', 6, 8.30, 15);
  AddLine(Lines, 'Parcheggio', 3, 7, 0);
  Lines[2].Qty := 2;
  for i := 0 to High(Lines) do
    Print(Describe(Lines[i]) + ' = ' + FloatToStr(Amount(Lines[i])));
  Totals(Lines, G, N);
  Print('Lordo ' + FloatToStr(G) + ' netto ' + FloatToStr(N));
  Print('Sconto ' + FloatToStr(G - N));
end.
