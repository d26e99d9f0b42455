// A goto back to a label inside a loop already left compiles, but the reference engine's
// stack is wrong when the jump is made: the run stops at the statement after the label
label Retry;
var i, Tries: Integer;
begin
  Tries := 0;
  for i := 1 to 2 do
  begin
  Retry:
    Inc(Tries);
    Print('giro ' + IntToStr(Tries));
  end;
  if Tries < 3 then goto Retry;
  Print('mai');
end.
