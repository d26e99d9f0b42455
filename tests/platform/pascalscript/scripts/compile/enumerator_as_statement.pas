// An enumerator alone is a constant.
type T = (a, b);
begin
  a;
end.
