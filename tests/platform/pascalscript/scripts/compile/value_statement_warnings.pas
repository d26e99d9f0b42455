// The warnings on constant operands come before the statement is refused.
var b: Boolean;
begin
  b and True;
end.
