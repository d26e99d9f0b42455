// A line end right after a comment or a directive stays on its row, as the reference counts
// rows: the error is reported at (3:3).
{$DEFINE FOO}
{$IFDEF FOO}
var i: Integer;
{$ENDIF}
begin
  x := 1;
end.
