// Assigning guests to rooms: every arrangement, by recursion
var
  Guests: array[0..2] of string;
  Used: array[0..2] of Boolean;
  Order: array[0..2] of Integer;
  Count: Integer;

procedure Arrange(Depth: Integer);
var i: Integer; Line: string;
begin
  if Depth = 3 then
  begin
    Inc(Count);
    Line := IntToStr(Count) + ':';
    for i := 0 to 2 do
      Line := Line + ' ' + Guests[Order[i]];
    Print(Line);
    Exit;
  end;
  for i := 0 to 2 do
    if not Used[i] then
    begin
      Used[i] := True;
      Order[Depth] := i;
      Arrange(Depth + 1);
      Used[i] := False;
    end;
end;

function Power(B, E: Integer): Integer;
begin
  if E = 0 then Result := 1
  else if E mod 2 = 0 then begin Result := Power(B, E div 2); Result := Result * Result; end
  else Result := B * Power(B, E - 1);
end;

begin
  Guests[0] := 'Anna'; Guests[1] := 'Bruno'; Guests[2] := 'Carla';
  Count := 0;
  Arrange(0);
  Print(IntToStr(Power(2, 10)) + ' ' + IntToStr(Power(3, 5)));
end.
