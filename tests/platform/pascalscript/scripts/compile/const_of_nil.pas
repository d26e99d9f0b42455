// Nil is no constant's value.
const C = nil;
begin
end.
