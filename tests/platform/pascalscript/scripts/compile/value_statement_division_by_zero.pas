// A constant division by zero is refused where the expression ends, first.
const C = 4;
begin
  C div 0;
end.
