// A library call that fails when it runs is no argument, not even of another such call:
// refused where the statement ends.
var v: Variant;
begin
  v := UpperCase(Trim(5));
end.
