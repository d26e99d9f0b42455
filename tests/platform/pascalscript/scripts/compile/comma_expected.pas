begin
  Print('x';
end.
