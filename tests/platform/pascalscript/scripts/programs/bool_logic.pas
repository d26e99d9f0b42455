// Conditions on a booking with boolean routines
var
  Guests, Rooms, Nights: Integer;
  Child, Pet, Breakfast: Boolean;

function CanBook(G, R: Integer; HasPet: Boolean): Boolean;
begin
  Result := (R > 0) and (G <= R * 3) and not (HasPet and (R < 2));
end;

function YesNo(B: Boolean): string;
begin
  if B then Result := 'si' else Result := 'no';
end;

begin
  Guests := 4; Rooms := 2; Nights := 3;
  Child := True; Pet := True; Breakfast := False;
  Print(YesNo(CanBook(Guests, Rooms, Pet)));
  Print(YesNo(CanBook(Guests, 1, Pet)));
  Print(YesNo(CanBook(7, 2, False)));
  Print(YesNo(Child xor Pet) + ' ' + YesNo(Child or Breakfast) + ' ' + YesNo(not Breakfast));
  Print(YesNo((Nights > 2) = Child));
  Print(IntToStr(Ord(Pet)) + IntToStr(Ord(Breakfast)));
  if (Guests mod 2 = 0) and (Nights in [1..5]) then Print('pari e breve');
  Print(IntToStr(Guests shl 2) + ' ' + IntToStr(Guests shr 1) + ' ' + IntToStr(Guests and 6) + ' ' + IntToStr(Guests or 1) + ' ' + IntToStr(Guests xor 5));
  Print(IntToStr(not Guests));
end.
