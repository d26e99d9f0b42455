var l: TList;
begin
  l := TList.Create;
  l.Add(nil);
end.
