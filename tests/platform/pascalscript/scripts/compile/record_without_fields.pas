// A record has at least one field.
type R = record end;
begin
end.
