// Filling a capacity form with a with statement
type
  TCapacity = record
    Rooms, Beds, ExtraBeds: Integer;
    Open: Boolean;
    Category: string;
  end;
var
  C: TCapacity;
  Forms: array[1..2] of TCapacity;
  k: Integer;

function Describe(const X: TCapacity): string;
begin
  with X do
  begin
    Result := Category + ': ' + IntToStr(Rooms) + ' camere, ' + IntToStr(Beds + ExtraBeds) + ' letti';
    if not Open then Result := Result + ' (chiuso)';
  end;
end;

begin
  with C do
  begin
    Rooms := 20;
    Beds := 41;
    ExtraBeds := 3;
    Open := True;
    Category := '3 stelle';
  end;
  Print(Describe(C));
  for k := 1 to 2 do
    with Forms[k] do
    begin
      Rooms := k * 5;
      Beds := Rooms * 2;
      ExtraBeds := 0;
      Open := k = 1;
      Category := IntToStr(k) + ' stelle';
    end;
  for k := 1 to 2 do Print(Describe(Forms[k]));
end.
