// A variant and an object meet in no operation.
var v: Variant; o: TObject;
begin
  v := v + o;
end.
