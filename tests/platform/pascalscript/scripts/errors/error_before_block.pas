{ A division's error is placed at the next statement's first instruction: a block's is that
  of its first statement, an empty block has none. }
var i, z: Integer;
begin
  i := 10 div z;
  begin begin end; i := 2; end;
end.
