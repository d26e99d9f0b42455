// A procedure called through nil without arguments fails at the next statement.
type TP = procedure;
var p: TP;
procedure Q;
begin
  if p = nil then
    p();
end;

begin
  Q;
end.
