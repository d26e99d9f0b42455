// A constant's value takes not of a number, never of a Boolean: refused where it ends.
const A = not 1;
  B = True;
  C = (not B) and B;
begin
end.
