// Nor is a variable.
var v: Integer;
const C = v + 1;
begin
end.
