// A queue and a stack of guests kept in dynamic arrays of records
type
  TGuest = record
    Name: string;
    Room: Integer;
  end;
  TGuestArray = array of TGuest;
var
  Queue: TGuestArray;
  Head: Integer;
  G: TGuest;

procedure Push(var Q: TGuestArray; const AName: string; ARoom: Integer);
begin
  SetLength(Q, Length(Q) + 1);
  Q[High(Q)].Name := AName;
  Q[High(Q)].Room := ARoom;
end;

function Pop(var Q: TGuestArray; var Item: TGuest): Boolean;
begin
  Result := Head <= High(Q);
  if Result then
  begin
    Item := Q[Head];
    Inc(Head);
  end;
end;

function Last(const Q: TGuestArray): TGuest;
begin
  Result := Q[High(Q)];
end;

begin
  Head := 0;
  Push(Queue, 'Rossi', 101);
  Push(Queue, 'Neri', 102);
  Push(Queue, 'Gialli', 201);
  Print(Last(Queue).Name + ' ' + IntToStr(Last(Queue).Room));
  while Pop(Queue, G) do
    Print(G.Name + ' -> ' + IntToStr(G.Room));
  Print(IntToStr(Head) + ' ' + IntToStr(Length(Queue)));
  SetLength(Queue, 0);
  G := Last(Queue);
  Print('mai');
end.
