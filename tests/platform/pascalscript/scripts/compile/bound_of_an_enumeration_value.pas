// High of an enumeration value is the bound of the byte holding it, an Integer: it does
// not go back into the enumeration.
type TE = (eA, eB, eC);
var e: TE;
begin
  e := High(e);
end.
