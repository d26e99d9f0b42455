// A type name alone is refused as a constant is.
begin
  Integer;
end.
