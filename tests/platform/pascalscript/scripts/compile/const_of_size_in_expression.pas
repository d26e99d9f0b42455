// The first name that is no constant is refused, wherever it stands in the expression.
const A = 6;
  B = A mod SizeOf(Integer) div 5;
begin
end.
