// The last statement of an if without else, inside a block, fails at the statement after the if.
var i: Integer; cu: Currency;
begin
  if i = 0 then begin if i = 1 then cu := 1e20 else i := 1; end;
  if i = 1 then begin if i = 1 then cu := 1e20; end;
  Print('not reached');
end.
