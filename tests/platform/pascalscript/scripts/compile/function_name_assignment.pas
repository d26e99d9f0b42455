function F(n: Integer): Integer;
begin
  F := n;
end;
begin
end.
