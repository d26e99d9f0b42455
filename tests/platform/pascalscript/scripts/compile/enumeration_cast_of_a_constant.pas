// A constant is not cast to an enumeration: refused where the statement ends.
type TE = (eA, eB, eC);
var e: TE;
begin
  e := TE(1 + 1);
end.
