procedure P(var x: Integer);
begin
end;
var b: Byte;
begin
  P(b);
end.
