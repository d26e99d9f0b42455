// A page whose last block is not closed
var i, Sum: Integer;
begin
  Sum := 0;
  for i := 1 to 10 do
  begin
    if i mod 2 = 0 then
    begin
      Sum := Sum + i;
  end;
  Print(IntToStr(Sum));
end.
