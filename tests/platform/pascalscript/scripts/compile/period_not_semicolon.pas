begin
  Print('a');
end;
