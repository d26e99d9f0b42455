// A with statement's body fails on its own statement, not at the next one.
type R = record x, y: Integer; end;
var k: Integer; r: R;
begin
  with r do
    k := 2 div y;
  Print('not reached');
end.
