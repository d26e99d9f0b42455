function G: string;
const L = 'x';
begin
  Result := L;
end;
begin
end.
