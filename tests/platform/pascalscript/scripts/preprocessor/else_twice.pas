// The reference's runner dies with an unhandled exception (exit 217). Here it is a
// compiler error.
begin
  {$IFDEF NOPE}{$ELSE}{$ELSE}{$ENDIF}
end.
