var sl: TStringList; o: TObject;
begin
  sl := TStringList.Create;
  o := sl;
  if o is TStrings then Print('TStrings');
  if o is TPersistent then Print('TPersistent');
  if o is TObject then Print('TObject');
  if sl is TStringList then Print('TStringList');
  TStrings(o).Add('y'); (o as TStringList).Add('x');
  Print(sl.Text);
  sl.Free;
end.
