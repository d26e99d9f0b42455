// A fixed-width line of the police guest file built from a guest record
type
  TGuestLine = record
    Kind: Integer;
    Arrival: TDateTime;
    Nights: Integer;
    Surname, Name: string;
    Sex: Char;
    Born: TDateTime;
  end;

function Fixed(const S: string; Width: Integer): string;
begin
  Result := UpperCase(Copy(S, 1, Width));
  while Length(Result) < Width do Result := Result + ' ';
end;

function Digits(V, Width: Integer): string;
begin
  Result := IntToStr(V);
  while Length(Result) < Width do Result := '0' + Result;
end;

function LineOf(const G: TGuestLine): string;
begin
  Result := Digits(G.Kind, 2) + FormatDateTime('dd/mm/yyyy', G.Arrival) + Digits(G.Nights, 2)
    + Fixed(G.Surname, 50) + Fixed(G.Name, 30) + G.Sex + FormatDateTime('dd/mm/yyyy', G.Born);
end;

var G: TGuestLine; L: string;
begin
  G.Kind := 16;
  G.Arrival := EncodeDate(2024, 8, 14);
  G.Nights := 3;
  G.Surname := 'D''Agostino';
  G.Name := 'Maria Grazia';
  G.Sex := '2';
  G.Born := EncodeDate(1971, 1, 9);
  L := LineOf(G);
  Print(L);
  Print(IntToStr(Length(L)));
  G.Nights := 123;
  Print(Copy(LineOf(G), 1, 16));
end.
