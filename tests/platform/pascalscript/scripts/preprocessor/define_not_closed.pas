// The reference's runner dies with an unhandled exception (exit 217). Here the open
// condition is a compiler error at its {$IFDEF}.
begin
  {$IFDEF X}
  Print('x');
end.
