// Low of an array is worked out by a call in the reference engine, so a division by it fails
// on its own statement, not at the next one as a division by a variable does.
var j, k: Integer; fa: array[0..4] of Integer;
begin
  k := 5;
  j := k mod - -Low(fa);
  Print('not reached');
end.
