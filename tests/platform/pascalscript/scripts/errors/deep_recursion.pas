// The reference crashes with an access violation after a few hundred levels of function
// recursion. Here the recursion runs until the stack is used up and ends with a run error.
function Depth(n: Integer): Integer;
begin
  Result := Depth(n + 1) + 1;
end;

begin
  Print('start');
  Print(IntToStr(Depth(0)));
end.
