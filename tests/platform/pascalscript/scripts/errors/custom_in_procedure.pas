procedure Check(n: Integer);
begin
  if n > 2 then
    RaiseException(erCustomError, 'too big: ' + IntToStr(n));
  Print('ok ' + IntToStr(n));
end;

var i: Integer;
begin
  for i := 1 to 5 do
    Check(i);
end.
