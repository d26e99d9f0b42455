var d: array of Integer;
begin
  d := nil;
end.
