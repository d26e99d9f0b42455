// The reference counts rows after a conditional section as if the section's rows were gone:
// it reports the error at (3:3). Here rows and columns are those of the original text.
{$DEFINE FOO}
{$IFDEF FOO}
var i: Integer;
{$ENDIF}
begin
  x := 1;
end.
