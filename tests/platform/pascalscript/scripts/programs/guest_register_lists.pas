// Guest register: a sorted list of names without repeats, per-room lists, moving guests between rooms
var
  Names, Room1, Room2, Moved: TStringList;
  i, Index: Integer;
  Name: string;

procedure Show(const Title: string; List: TStringList);
var k: Integer; Line: string;
begin
  Line := Title + ' (' + IntToStr(List.Count) + '):';
  for k := 0 to List.Count - 1 do
    Line := Line + ' ' + IntToStr(k) + '=' + List[k];
  Print(Line);
end;

function Register(const Guest: string): Boolean;
begin
  Result := True;
  try
    Names.Add(Guest);
  except
    Print('Doppione: ' + Guest + ' (' + ExceptionParam + ')');
    Result := False;
  end;
end;

begin
  Names := TStringList.Create;
  Room1 := TStringList.Create;
  Room2 := TStringList.Create;
  Moved := TStringList.Create;
  try
    Names.Sorted := True;
    Names.Duplicates := dupError;
    Register('Rossi Mario');
    Register('bianchi anna');
    Register('Bianchi Anna');
    Register('Esposito Ciro');
    Register('Rossi Mario');
    Register('Conti Lia');
    Show('Ospiti', Names);
    if Names.Find('Conti Lia', Index) then Print('Conti Lia alla posizione ' + IntToStr(Index));
    if not Names.Find('Costa Eva', Index) then Print('Costa Eva andrebbe alla posizione ' + IntToStr(Index));
    Names.Duplicates := dupIgnore;
    Names.Add('Conti Lia');
    Print('Dopo dupIgnore: ' + IntToStr(Names.Count));
    Room1.CommaText := 'Rossi Mario,"Esposito Ciro",Conti Lia';
    Room2.Text := 'Bianchi Anna' + #13#10 + 'bianchi anna' + #13#10;
    Show('Camera 1', Room1);
    Show('Camera 2', Room2);
    Room1.Exchange(0, 2);
    Room1.Move(0, 1);
    Show('Camera 1 riordinata', Room1);
    Index := Room1.IndexOf('Esposito Ciro');
    if Index >= 0 then
    begin
      Name := Room1[Index];
      Room1.Delete(Index);
      Room2.Insert(1, Name);
      Moved.Add(Name + '=camera 2');
    end;
    Show('Camera 1', Room1);
    Show('Camera 2', Room2);
    Moved.AddStrings(Room1);
    Moved.Append('fine');
    Show('Spostati', Moved);
    Print(Moved.Values['Esposito Ciro']);
    Room2.Assign(Room1);
    if Room2.Equals(Room1) then Print('Camere uguali');
    Room2.Add('Nuovo ospite');
    if not Room2.Equals(Room1) then Print('Camere diverse');
    Room2.Sort;
    Show('Camera 2 ordinata', Room2);
    Print(IntToStr(Names.IndexOf('BIANCHI ANNA')) + ' ' + IntToStr(Room2.IndexOf('conti lia')));
    Names.Sorted := False;
    Names.Insert(0, 'Zeta Primo');
    Show('Ospiti', Names);
    for i := Names.Count - 1 downto 0 do
      if Pos('a', Names[i]) = 0 then Names.Delete(i);
    Show('Con la a', Names);
    Print(Names.Text);
  finally
    Names.Free; Room1.Free; Room2.Free; Moved.Free;
  end;
end.
