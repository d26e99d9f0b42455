procedure Inner;
var i: Integer;
begin
  i := 0;
  i := 1 div i;
end;

procedure Outer;
begin
  Print('outer');
  Inner;
end;

begin
  Outer;
end.
