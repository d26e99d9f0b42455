// A local variable may not take the name of a routine or a constant.
const Limit = 10;
procedure Q;
begin
end;
procedure P;
var Q: Integer;
begin
  Q := Limit;
end;
begin
end.
