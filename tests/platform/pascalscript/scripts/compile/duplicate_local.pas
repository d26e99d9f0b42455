procedure P(a: Integer);
var a: string;
begin
end;
begin
end.
