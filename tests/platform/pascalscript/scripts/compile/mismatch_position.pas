// The reference reports this type mismatch at (4:13), a column past the end of row 4.
// Here it is at the semicolon after the expression, as for every other mismatch.
var i: Integer;
begin
  i := 2 +
    'a'
    ;
end.
