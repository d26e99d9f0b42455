// Excluded sections keep their line breaks, but a line end right after a directive stays on
// its row: the run error is reported at (6:3).
var i: Integer;
begin
{$IFDEF NOPE}
  i := 1;
  i := 2;
{$ENDIF}
  i := 0;
  i := 10 div i;
end.
