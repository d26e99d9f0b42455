var e: Extended; d: Double; s: Single;
begin
  s := 1e38;
  try e := s - 1e39; d := 1; except Print('single from extended: ' + ExceptionParam); end;
  d := 1e300;
  try d := d * 1e300; e := 1; except Print('double from extended: ' + ExceptionParam); end;
  s := 3e38;
  try s := s * 10; except Print('single: ' + ExceptionParam); end;
  d := 1e300;
  try d := d * d; except Print('double: ' + ExceptionParam); end;
  Print('end');
end.
