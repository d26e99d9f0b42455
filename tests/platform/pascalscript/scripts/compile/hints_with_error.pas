var i, j: Integer;
function F(a: Integer): Integer;
var k: Integer;
begin
end;
procedure P;
var unused, used: string;
begin
  used := 'x';
end;
begin
  i := 1;
  x := 2;
end.
