var p: procedure;
begin
  if @p <> nil then Print('assigned');
end.
