var o: TObject; sl: TStringList;
begin
  o := nil;
  if Assigned(o) then Print('yes') else Print('no');
  sl := TStringList.Create;
  if Assigned(sl) then Print('yes') else Print('no');
  sl.Free;
end.
