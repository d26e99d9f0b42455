// The last statement of a block that is a with statement's body fails on its own statement.
type R = record x, y: Integer; end;
var k: Integer; r: R;
begin
  with r do begin
    k := 1;
    x := 2 div y;
  end;
  Print('not reached');
end.
