procedure P(a: Integer; b: string = 'x');
begin
end;
begin
end.
