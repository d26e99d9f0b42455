var sl: TStringList;
begin
  sl := TStringList.Create;
  sl.Add('a');
  Print(sl[0]);
  Print(sl[3]);
end.
