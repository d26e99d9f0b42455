// Errors raised by a booking routine and caught at different levels
var Log: TStringList;

procedure Check(Rooms, Guests: Integer);
begin
  if Rooms <= 0 then
    RaiseException(erCustomError, 'nessuna camera');
  if Guests > Rooms * 4 then
    RaiseException(erCustomError, 'troppi ospiti: ' + IntToStr(Guests));
end;

function Book(Rooms, Guests: Integer): Boolean;
begin
  Result := False;
  try
    Log.Add('inizio ' + IntToStr(Rooms));
    Check(Rooms, Guests);
    Log.Add('controllato');
    Result := True;
  finally
    Log.Add('fine ' + IntToStr(Rooms));
  end;
end;

procedure TryBook(Rooms, Guests: Integer);
begin
  try
    if Book(Rooms, Guests) then
      Log.Add('prenotato');
  except
    Log.Add('rifiutato: ' + ExceptionParam);
  end;
end;

var i: Integer;
begin
  Log := TStringList.Create;
  TryBook(2, 3);
  TryBook(0, 1);
  TryBook(1, 9);
  try
    try
      i := StrToInt('dodici');
    except
      Log.Add('primo: ' + ExceptionParam);
      RaiseException(erCustomError, 'rilanciato');
    end;
  except
    Log.Add('secondo: ' + ExceptionParam);
  end;
  for i := 0 to Log.Count - 1 do
    Print(Log[i]);
  Log.Free;
  Check(1, 100);
  Print('mai');
end.
