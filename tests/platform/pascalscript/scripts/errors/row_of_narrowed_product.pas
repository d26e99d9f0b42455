var s: Single; d: Double;
begin
  d := 1e300;
  s := d * 0.5;
  Print('stored');
end.
