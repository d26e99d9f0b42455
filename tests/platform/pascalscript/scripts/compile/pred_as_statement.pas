// Succ and Pred give a value: alone they are no statement.
var i: Integer;
begin
  i := 1;
  Pred(i);
end.
