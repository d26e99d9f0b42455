// A page calling a routine that does not exist
var Guests: TStringList;
begin
  Guests := TStringList.Create;
  Guests.Add('Rossi');
  Print(IntToStr(Guests.Count));
  PrintGuests(Guests);
  Guests.Free;
end.
