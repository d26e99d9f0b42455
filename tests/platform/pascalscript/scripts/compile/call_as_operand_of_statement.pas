// A function called for nothing is a statement; its result in an operation is not.
function F: Integer;
begin
  Result := 1;
end;

begin
  F;
  F() + 1;
end.
