// A constant may not take the name of the host's variable.
const CodStruttura = Unknown;
begin
end.
