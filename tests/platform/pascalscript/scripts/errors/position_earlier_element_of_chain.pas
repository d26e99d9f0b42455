// An element read out of range by an earlier step stays on its statement.
var i, j: Integer; a: array[0..2] of Integer;
begin
  i := 5;
  j := j * a[i] + 1;
  Print('not reached');
end.
