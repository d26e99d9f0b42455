{$DEFINE FOO}
begin
{$IFDEF FOO}
  Print('foo');
{$ELSE}
  Print('no foo');
{$ENDIF}
{$IFDEF DESKTOP}Print('desktop');{$ENDIF}
{$IFNDEF BAR}Print('no bar');{$ENDIF}
{$UNDEF FOO}
{$IFDEF FOO}Print('foo again');{$ENDIF}
{$define lower}{$IFDEF LOWER}Print('case-insensitive');{$endif}
{$IFDEF NOPE}{$IFDEF X}{$ELSE}{$ENDIF}{$ELSE}Print('nested');{$ENDIF}
{$IFDEF NOPE}{$I nofile}{$ENDIF}Print('include skipped');
(*$DEFINE NOT_A_DIRECTIVE*){$IFDEF NOT_A_DIRECTIVE}Print('no');{$ENDIF}
{ $R+ } Print('plain comment');
end.
