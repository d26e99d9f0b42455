// A page that stops on an error it does not handle
var
  Rooms: array[1..3] of Integer;
  i, Occupied: Integer;

function Ratio(A, B: Integer): Integer;
begin
  Result := A * 100 div B;
end;

begin
  Rooms[1] := 4; Rooms[2] := 0; Rooms[3] := 2;
  Occupied := 2;
  for i := 1 to 3 do
    Print('Camera ' + IntToStr(i) + ': ' + IntToStr(Ratio(Occupied, Rooms[i])) + '%');
  Print('mai');
end.
