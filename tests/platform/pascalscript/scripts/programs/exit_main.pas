// A page that stops early when there is nothing to show
var Guests: TStringList;
begin
  Guests := TStringList.Create;
  try
    if Guests.Count = 0 then
    begin
      Print('nessun ospite');
      Exit;
    end;
    Print('elenco');
  finally
    Guests.Free;
    Print('liberato');
  end;
  Print('mai');
end.
