type TDigits = set of Byte;
var d: TDigits;
begin
  d := [1, 3];
  if 3 in d then Print('integer in set of byte');
end.
