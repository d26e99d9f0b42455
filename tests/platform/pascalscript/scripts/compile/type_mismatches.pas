type T = (a1, a2);
var e: T; c: Char; p: procedure; d: array of Integer;
begin
  if e < a2 then Print('ordered');
end.
