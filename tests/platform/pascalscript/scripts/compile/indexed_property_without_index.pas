var sl: TStringList;
begin
  sl := TStringList.Create;
  sl.Strings := 'x';
end.
