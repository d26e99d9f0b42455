begin
  Inc(5);
end.
