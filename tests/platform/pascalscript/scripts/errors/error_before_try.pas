{ A division's error is placed at the next statement's first instruction: a try statement
  has none before its body, an empty block none at all. }
var i, z: Integer;
begin
  i := 10 div z;
  begin end;
  begin try i := 1; finally end; end;
end.
