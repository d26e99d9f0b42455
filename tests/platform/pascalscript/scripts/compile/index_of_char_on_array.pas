var a: array[0..2] of Integer; c: Char;
begin
  c := '1';
  a[c] := 1;
end.
