// The reader's message comes first, then what the routine wanted there.
procedure P;
?
begin
end;

begin
end.
