// An event never set is a nil method pointer.
var l: TStringList;
begin
  l := TStringList.Create;
  l.OnChange(nil);
end.
