// The reference drops the excluded rows and reports the run error at (8:3); here it is at
// the row of the statement in the original text.
var i: Integer;
begin
{$IFDEF NOPE}
  i := 1;
  i := 2;
{$ENDIF}
  i := 0;
  i := 10 div i;
end.
