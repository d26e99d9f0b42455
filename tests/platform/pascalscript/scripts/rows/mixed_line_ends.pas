// Mixed line ends: LF, CR LF and a lone CR each end a row, LF CR two.
procedure A;
var a1: Integer;a2: Integer;
a3: Integer;  a4: Integer;  // ends at the CR  a5: Integer;
begin
end;
begin
  x := 1;
end.
