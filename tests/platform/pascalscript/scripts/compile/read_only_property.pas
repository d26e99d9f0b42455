var sl: TStringList;
begin
  sl := TStringList.Create;
  sl.Count := 5;
end.
