// Building a fixed-width text report with padding routines
function PadRight(const S: string; N: Integer): string;
begin
  Result := S;
  if Length(Result) > N then
    Result := Copy(Result, 1, N)
  else
    while Length(Result) < N do Result := Result + ' ';
end;

function PadNum(V: Integer; N: Integer): string;
begin
  Result := IntToStr(V);
  while Length(Result) < N do Result := ' ' + Result;
end;

var
  Names: TStringList;
  i, Tot: Integer;
  Rep: TStringList;
begin
  Names := TStringList.Create;
  Rep := TStringList.Create;
  Names.Add('Camera singola');
  Names.Add('Camera doppia con vista lago e balcone');
  Names.Add('Suite');
  Tot := 0;
  Rep.Add(PadRight('Tipo', 20) + PadNum(0, 0) + ' Notti');
  Rep.Add(StringOfChar('=', 26));
  for i := 0 to Names.Count - 1 do
  begin
    Rep.Add(PadRight(Names[i], 20) + PadNum((i + 1) * 13, 6));
    Tot := Tot + (i + 1) * 13;
  end;
  Rep.Add(PadRight('Totale', 20) + PadNum(Tot, 6));
  Print(Rep.Text);
  Print(IntToStr(Length(Rep.Text)));
  Names.Free;
  Rep.Free;
end.
