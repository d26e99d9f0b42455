// Countdown of free rooms with Dec and a while loop with Break
var
  Free, Requests, Served, Refused: Integer;
  Log: string;
begin
  Free := 5;
  Requests := 0;
  Served := 0;
  Refused := 0;
  Log := '';
  while True do
  begin
    Inc(Requests);
    if Requests > 9 then Break;
    if Requests mod 3 = 0 then
    begin
      Inc(Refused);
      Continue;
    end;
    if Free = 0 then
    begin
      Log := Log + 'x';
      Inc(Refused);
      Continue;
    end;
    Dec(Free);
    Inc(Served);
    Log := Log + IntToStr(Free);
  end;
  Print(Log);
  Print(IntToStr(Served) + ' servite, ' + IntToStr(Refused) + ' rifiutate');
  repeat
    Served := Served - 2;
  until Served < 0;
  Print(IntToStr(Served));
end.
