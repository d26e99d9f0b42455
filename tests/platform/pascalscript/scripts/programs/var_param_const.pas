// Passing a constant where a variable is needed
procedure Bump(var Count: Integer);
begin
  Inc(Count);
end;

var n: Integer;
begin
  n := 1;
  Bump(n);
  Print(IntToStr(n));
  Bump(5);
end.
