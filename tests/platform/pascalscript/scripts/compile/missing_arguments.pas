begin
  Print;
end.
