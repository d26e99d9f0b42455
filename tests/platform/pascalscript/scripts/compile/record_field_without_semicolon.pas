// Each field of a record ends with a semicolon, the last one too.
type R = record x: Integer; y: Byte end;
begin
end.
