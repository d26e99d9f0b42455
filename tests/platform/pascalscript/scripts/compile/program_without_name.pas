program;
begin
end.
