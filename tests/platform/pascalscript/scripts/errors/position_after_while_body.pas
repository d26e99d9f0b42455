// A store that fails as the last statement of a while loop is placed where the loop's body ends.
var k: Integer; cu: Currency;
begin
  k := 0; while k < 4 do begin k := k + 1; cu := 1e20; end;
  Print('not reached');
end.
