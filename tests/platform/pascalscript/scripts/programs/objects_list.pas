// Room lists holding their guest lists as objects
var
  Rooms, G: TStringList;
  i, j: Integer;
begin
  Rooms := TStringList.Create;
  for i := 1 to 3 do
  begin
    G := TStringList.Create;
    for j := 1 to i do
      G.Add('Ospite ' + IntToStr(i) + '.' + IntToStr(j));
    Rooms.AddObject('Camera ' + IntToStr(100 + i), G);
  end;
  for i := 0 to Rooms.Count - 1 do
  begin
    G := TStringList(Rooms.Objects[i]);
    Print(Rooms[i] + ': ' + G.CommaText);
  end;
  i := Rooms.IndexOf('Camera 102');
  if i >= 0 then
    Print('trovata a ' + IntToStr(i) + ' con ' + IntToStr(TStringList(Rooms.Objects[i]).Count));
  Rooms.Exchange(0, 2);
  Print(Rooms.CommaText);
  for i := 0 to Rooms.Count - 1 do
    Rooms.Objects[i].Free;
  Rooms.Free;
  Print('ok');
end.
