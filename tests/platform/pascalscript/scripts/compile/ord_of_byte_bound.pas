// Ord does not make the bound of an integer type a value: the mismatch comes where the
// expression ends, before the division by zero is found.
var i: Integer;
begin
  i := 6 div Ord(Low(Byte));
end.
