// args: --rowcol --call Compute
// A page script made of handlers only
function Nights(Arrival, Departure: TDateTime): Integer;
begin
  Result := Trunc(Departure - Arrival);
end;

procedure Compute;
begin
  Print(IntToStr(Nights(EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 9))));
end;

end.
