begin
  Print('a');
end
