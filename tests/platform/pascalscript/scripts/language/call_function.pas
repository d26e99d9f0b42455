// args: --call Answer
function Answer: Integer;
begin
  Print('answering');
  Result := 42;
end;
