var o: TObject;
begin
  o := TStrings.Create;
  o := TStream.Create;
  o := TCustomMemoryStream.Create;
  o := TPersistent.Create;
  o := TMemoryStream.Create;
  o := TStringList.Create;
  zz;
end.
