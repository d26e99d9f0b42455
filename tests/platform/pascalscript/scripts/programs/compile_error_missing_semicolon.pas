// A page with a typing error
var Total: Integer;
begin
  Total := 0
  Total := Total + 1;
  Print(IntToStr(Total));
end.
