// A page declaring the same total twice
var
  Total: Integer;
  Rooms: Integer;
  total: Double;
begin
  Total := 1;
  Print(IntToStr(Total));
end.
