// A property read for nothing is a statement; its value in an operation is not.
var l: TStringList;
begin
  l := TStringList.Create;
  l.Count;
  l.Count shl 1;
end.
