procedure P(a: Integer; a: string); begin end;
begin
end.
