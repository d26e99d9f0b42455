// Recursive and nested routines: floors and rooms numbered as a tree
function Factorial(N: Integer): Int64;
begin
  if N <= 1 then Result := 1 else Result := N * Factorial(N - 1);
end;

function Fib(N: Integer): Integer;
begin
  if N < 2 then Result := N
  else Result := Fib(N - 1) + Fib(N - 2);
end;

function RoomCode(Floor, Room: Integer): string;
begin
  Result := IntToStr(Floor) + Copy(IntToStr(100 + Room), 2, 2);
end;

procedure ListRooms(Floor, RoomsPerFloor: Integer);
var r: Integer; Line: string;
begin
  Line := 'Piano ' + IntToStr(Floor) + ':';
  for r := 1 to RoomsPerFloor do
  begin
    if (Floor = 2) and (r = 2) then Continue;
    if r > 4 then Break;
    Line := Line + ' ' + RoomCode(Floor, r);
  end;
  Print(Line);
end;

procedure ListFloors(Floors, RoomsPerFloor: Integer);
var f: Integer;
begin
  for f := 1 to Floors do
    ListRooms(f, RoomsPerFloor);
end;

function Gcd(A, B: Integer): Integer; forward;

function Lcm(A, B: Integer): Integer;
begin
  Result := A div Gcd(A, B) * B;
end;

function Gcd(A, B: Integer): Integer;
begin
  if B = 0 then Result := A else Result := Gcd(B, A mod B);
end;

var i: Integer; s: string;
begin
  for i := 0 to 20 do
    if i mod 5 = 0 then Print(IntToStr(i) + '! = ' + IntToStr(Factorial(i)));
  s := '';
  for i := 0 to 15 do s := s + IntToStr(Fib(i)) + ' ';
  Print(s);
  ListFloors(3, 6);
  Print(IntToStr(Gcd(84, 36)) + ' ' + IntToStr(Lcm(4, 6)));
end.
