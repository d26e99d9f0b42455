// Unknown directives are errors even in excluded sections. The reference's runner dies
// with an unhandled exception (exit 217); here it is a compiler error.
begin
  {$IFDEF NOPE}{$R+}{$ENDIF}
end.
