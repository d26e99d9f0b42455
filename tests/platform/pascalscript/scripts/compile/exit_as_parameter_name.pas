{ Exit, Chr and Ord are no names: refused in a list of parameters. }
procedure Stop(Code, Exit: Integer);
begin
end;
begin
end.
