procedure P(var x: Integer);
begin
end;
begin
  P(5);
end.
