// Countries list: sorted search and duplicates refused
var
  L: TStringList;
  Idx: Integer;

procedure Show(const Name: string);
begin
  if L.Find(Name, Idx) then
    Print(Name + ' trovato a ' + IntToStr(Idx))
  else
    Print(Name + ' da inserire a ' + IntToStr(Idx));
end;

begin
  L := TStringList.Create;
  L.Sorted := True;
  L.Duplicates := dupError;
  L.Add('Italia');
  L.Add('Germania');
  L.Add('Austria');
  L.Add('francia');
  Print(L.CommaText);
  Show('Germania');
  Show('Belgio');
  Show('zambia');
  try
    L.Add('Italia');
  except
    Print('doppione: ' + ExceptionParam);
  end;
  L.Sorted := False;
  L.Add('Albania');
  Print(L[L.Count - 1]);
  L.Sort;
  Print(L.CommaText);
  L.CaseSensitive := True;
  Print(IntToStr(L.IndexOf('italia')));
  L.Free;
end.
