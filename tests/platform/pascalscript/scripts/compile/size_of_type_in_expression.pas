// The size of a type named in place of a value fits nothing: refused where the expression ends.
var i: Integer;
begin
  i := SizeOf(i);
  i := 6 mod SizeOf(Integer) div 5;
end.
