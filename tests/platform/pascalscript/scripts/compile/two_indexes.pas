var a: array[1..3] of Integer;
begin
  a[1, 2] := 3;
end.
