// A field of a field is addressed first, so a division stored in it fails on its own
// statement, where one stored in a field of a variable fails at the next.
type R = record x, y: Integer; end; Q = record r: R; end;
var k: Integer; q: Q;
begin
  try
    q.r.x := 2 div k;
  except
    Print('caught');
  end;
  q.r.x := 2 div k;
  Print('not reached');
end.
