var s: string; sl: TStringList;
begin
  sl := TStringList.Create;
  s := sl.Strings[0](1);
end.
