// Splitting a guest record received as text
type
  TGuest = record
    Surname, Name: string;
    Age: Integer;
    Country: string;
  end;

function NextField(var Line: string): string;
var p: Integer;
begin
  p := Pos(';', Line);
  if p = 0 then
  begin
    Result := Trim(Line);
    Line := '';
  end
  else
  begin
    Result := Trim(Copy(Line, 1, p - 1));
    Delete(Line, 1, p);
  end;
end;

function ParseGuest(Line: string; var G: TGuest): Boolean;
var AgeText: string;
begin
  Result := False;
  G.Surname := UpperCase(NextField(Line));
  G.Name := NextField(Line);
  AgeText := NextField(Line);
  G.Country := NextField(Line);
  if (G.Surname = '') or (AgeText = '') then Exit;
  G.Age := StrToIntDef(AgeText, -1);
  Result := G.Age >= 0;
end;

var
  Lines: TStringList;
  G: TGuest;
  i: Integer;
begin
  Lines := TStringList.Create;
  Lines.Add('Rossi; Mario; 45; IT');
  Lines.Add('  Müller ;Hans;x;DE');
  Lines.Add(';Anna;30;IT');
  Lines.Add('Dupont;Jean;61');
  Lines.Add('Smith;John;7;GB;extra');
  for i := 0 to Lines.Count - 1 do
    if ParseGuest(Lines[i], G) then
      Print(G.Surname + ', ' + G.Name + ' (' + IntToStr(G.Age) + ') [' + G.Country + ']')
    else
      Print('riga ' + IntToStr(i + 1) + ' scartata');
  Lines.Free;
end.
