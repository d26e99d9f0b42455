var o: TObject; p: TPersistent; sl: TStringList;
begin
  o := TObject.Create;
  if o <> nil then Print('created');
  if o is TObject then Print('is TObject');
  if not (o is TStringList) then Print('not a string list');
  o.Free;
  sl := TStringList.Create;
  o := sl;
  if o is TStrings then Print('string list is TStrings');
  if o is TPersistent then Print('and TPersistent');
  p := TPersistent.Create;
  p.Free;
  sl.Free;
  o := nil;
  if o = nil then Print('nil');
  if not (o is TObject) then Print('nil is nothing');
end.
