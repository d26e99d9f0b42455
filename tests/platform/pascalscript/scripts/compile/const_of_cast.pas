// A cast is no constant either.
const C = Integer(1);
begin
end.
