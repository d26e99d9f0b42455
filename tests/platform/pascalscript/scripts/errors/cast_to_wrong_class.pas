var o: TObject; sl: TStringList;
begin
  o := TObject.Create;
  sl := TStringList(o);
  Print('after cast');
  sl.Add('x');
  Print('after add');
end.
