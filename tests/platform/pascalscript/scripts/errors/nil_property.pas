var sl: TStringList; i: Integer;
begin
  sl := nil;
  i := sl.Count;
end.
