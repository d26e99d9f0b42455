// Guest names sorted in a string list with duplicates ignored
var
  L: TStringList;
  i: Integer;
  Names: string;
begin
  L := TStringList.Create;
  try
    L.Sorted := True;
    L.Duplicates := dupIgnore;
    L.Add('Rossi Mario');
    L.Add('bianchi Anna');
    L.Add('Verdi Luca');
    L.Add('Rossi Mario');
    L.Add('Abate Carla');
    Print(IntToStr(L.Count));
    for i := 0 to L.Count - 1 do
      Print(IntToStr(i) + '=' + L[i]);
    Print(IntToStr(L.IndexOf('Verdi Luca')));
    Print(IntToStr(L.IndexOf('Nessuno')));
    Names := L.CommaText;
    Print(Names);
    L.Sorted := False;
    L.Insert(0, 'Zeta, Paolo');
    Print(L.CommaText);
    L.Delete(1);
    Print(L.Text);
    L.Clear;
    L.CommaText := 'a,"b c",d';
    Print(IntToStr(L.Count) + ' ' + L[1]);
  finally
    L.Free;
  end;
end.
