// Reading key=value settings of a page
var
  S: TStringList;
  i: Integer;
  function Setting(const Key, Default: string): string;
  begin
    Result := S.Values[Key];
    if Result = '' then Result := Default;
  end;
begin
  S := TStringList.Create;
  S.Add('Struttura=Hotel Miramare');
  S.Add('Camere=24');
  S.Add('Letti=51');
  S.Add('Codice=  AB123 ');
  S.Add('Vuoto=');
  for i := 0 to S.Count - 1 do
    Print(S.Names[i] + ' -> [' + S.Values[S.Names[i]] + ']');
  Print(Setting('Camere', '0'));
  Print(Setting('Bagni', 'n/d'));
  Print('[' + Trim(Setting('Codice', '')) + ']');
  S.Values['Camere'] := '25';
  S.Values['Nuovo'] := 'si';
  S.Values['Letti'] := '';
  Print(S.CommaText);
  Print(IntToStr(StrToInt(S.Values['Camere']) * 2));
  Print(IntToStr(S.IndexOfName('Nuovo')));
  S.Free;
end.
