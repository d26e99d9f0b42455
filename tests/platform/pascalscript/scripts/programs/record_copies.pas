// Records are copied on assignment; dynamic arrays are shared
type
  TRoom = record
    Number: Integer;
    Guests: array of string;
    Notes: string;
  end;
var
  A, B: TRoom;
  X, Y: array of Integer;
  Rooms: array of TRoom;
  i: Integer;

procedure AddGuest(var R: TRoom; const Name: string);
begin
  SetLength(R.Guests, Length(R.Guests) + 1);
  R.Guests[High(R.Guests)] := Name;
end;

procedure Rename(R: TRoom);
begin
  R.Notes := 'cambiata';
  R.Number := -1;
end;

begin
  A.Number := 101;
  A.Notes := 'vista lago';
  AddGuest(A, 'Rossi');
  B := A;
  B.Number := 102;
  B.Notes := 'cortile';
  AddGuest(B, 'Bianchi');
  Print(IntToStr(A.Number) + ' ' + A.Notes + ' ' + IntToStr(Length(A.Guests)));
  Print(IntToStr(B.Number) + ' ' + B.Notes + ' ' + IntToStr(Length(B.Guests)));
  Rename(A);
  Print(IntToStr(A.Number) + ' ' + A.Notes);
  SetLength(X, 3);
  X[0] := 1;
  Y := X;
  Y[0] := 99;
  Print(IntToStr(X[0]));
  Y := Copy(X, 0, 2);
  Y[1] := 5;
  Print(IntToStr(X[1]) + ' ' + IntToStr(Length(Y)));
  SetLength(Rooms, 2);
  Rooms[0] := A;
  Rooms[1] := B;
  Rooms[0].Notes := 'nell''array';
  Print(A.Notes + ' / ' + Rooms[0].Notes);
  for i := 0 to High(Rooms) do
    Print(IntToStr(Rooms[i].Number) + ':' + Rooms[i].Guests[0]);
end.
