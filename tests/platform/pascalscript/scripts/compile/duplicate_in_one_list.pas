// Names of one list are checked as they come, before their type.
procedure P;
var a, b, a: TUnknown;
begin
end;
begin
end.
