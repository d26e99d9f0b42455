var sl, inner: TStringList; o: TObject;
begin
  sl := TStringList.Create;
  inner := TStringList.Create;
  inner.Add('inside');
  sl.AddObject('with object', inner);
  sl.Add('without');
  if sl.Objects[1] = nil then Print('nil object');
  o := sl.Objects[0];
  if o is TStringList then Print('is a string list: ' + TStringList(o)[0]);
  Print(IntToStr(sl.IndexOfObject(inner)));
  sl.Objects[1] := inner;
  Print(IntToStr(sl.IndexOfObject(inner)));
  sl.InsertObject(0, 'first', nil);
  Print(sl.CommaText);
  if o is TStrings then Print('is TStrings');
end.
