// Board types listed with the bounds of their enumeration, as a Delphi developer writes it;
// the reference refuses High and Low of a type wherever their value is used.
type
  TBoard = (bbRoomOnly, bbBreakfast, bbHalf, bbFull);
var
  b: TBoard;
  Names: string;

function BoardName(B: TBoard): string;
begin
  case B of
    bbRoomOnly: Result := 'solo pernottamento';
    bbBreakfast: Result := 'pernottamento e colazione';
    bbHalf: Result := 'mezza pensione';
  else
    Result := 'pensione completa';
  end;
end;

begin
  Names := '';
  for b := Low(TBoard) to High(TBoard) do
    Names := Names + BoardName(b) + '; ';
  Print(Names);
end.
