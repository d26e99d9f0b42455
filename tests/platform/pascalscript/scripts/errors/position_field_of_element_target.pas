// A field of an array element is addressed first: the division fails on its own statement.
type R = record x, y: Integer; end;
var k: Integer; a: array of R;
begin
  SetLength(a, 2);
  a[1].x := 2 div k;
  Print('not reached');
end.
