// Settings kept as lines of text in a string list
var
  S: TStringList;
  i, p: Integer;
  Key, Value: string;
begin
  S := TStringList.Create;
  S.Text := 'porta=8080'#13#10'# commento'#13#10'host = province.example'#13#10#13#10'timeout=30';
  Print(IntToStr(S.Count));
  for i := 0 to S.Count - 1 do
  begin
    if (S[i] = '') or (S[i][1] = '#') then Continue;
    p := Pos('=', S[i]);
    Key := Trim(Copy(S[i], 1, p - 1));
    Value := Trim(Copy(S[i], p + 1, Length(S[i])));
    Print('[' + Key + '] [' + Value + ']');
  end;
  Print(S.Values['porta']);
  Print('[' + S.Values['host'] + ']');
  Print(IntToStr(StrToInt(S.Values['timeout']) * 1000));
  S.Strings[1] := 'nuova';
  Print(S[1]);
  S.Free;
end.
