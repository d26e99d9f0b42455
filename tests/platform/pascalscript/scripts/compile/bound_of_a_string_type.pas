// The bounds of a type that is not ordinal (a string, an array, a float) named in place of
// a value fit nothing, not even Ord: refused where the statement ends; a for loop's final
// value after its do.
var i: Integer;
begin
  for i := 0 to High(WideString) do
    Print('x');
end.
