var sl: TStringList;
begin
  sl := nil;
  sl.Add('x');
end.
