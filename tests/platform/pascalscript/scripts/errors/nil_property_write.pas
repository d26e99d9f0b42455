var sl: TStringList;
begin
  sl := nil;
  sl.Text := 'a';
end.
