// A routine using a counter it never declared
function CountBeds(const Rooms: array of Integer): Integer;
begin
  Result := 0;
  for i := 0 to High(Rooms) do
    Result := Result + Rooms[i];
end;

begin
  Print(IntToStr(CountBeds([2, 3])));
end.
