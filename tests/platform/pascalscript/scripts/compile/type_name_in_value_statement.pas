// A type name read as a value is a mismatch, met where the expression ends.
begin
  Integer + 1;
end.
