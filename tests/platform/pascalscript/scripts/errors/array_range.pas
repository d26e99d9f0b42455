var a: array[0..3] of Integer; d: array of Integer; i: Integer;
begin
  SetLength(d, 2);
  d[1] := 5;
  i := 4;
  a[i] := 1;
end.
