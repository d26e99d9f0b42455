begin
  Print('x', 'y');
end.
