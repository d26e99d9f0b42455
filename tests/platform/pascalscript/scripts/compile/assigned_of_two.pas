// Succ, Pred and Assigned take one argument: a second one is a missing parenthesis.
var s: string; i: Integer;
begin
  if Assigned(s, i) then Print('?');
end.
