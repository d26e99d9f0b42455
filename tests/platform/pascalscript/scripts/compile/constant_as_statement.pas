// A constant alone is a value that no statement takes.
const C = 5;
begin
  C;
end.
