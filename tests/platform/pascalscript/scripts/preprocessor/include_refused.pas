// The reference's runner dies with an unhandled exception (exit 217) when an included file
// cannot be had. Here the refusal is a compiler error at the directive.
begin
  {$I inc.pas}
end.
