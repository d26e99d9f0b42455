type T = record a: Integer; end;
var r: T;
begin
  r.b := 1;
end.
