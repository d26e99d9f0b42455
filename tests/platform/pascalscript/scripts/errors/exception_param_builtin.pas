var i: Integer; d, z: Double; s: Single; c: Currency; i64: Int64;
procedure Show; begin Print('[' + ExceptionParam + '] ' + ExceptionToString(ExceptionType, ExceptionParam)); end;
begin
  i := 0; z := 0;
  try d := 1e300; d := d * d; except Show; end;
  try d := 0 / z; except Show; end;
  try s := 1e30; d := 1e300; s := d; except Show; end;
  try c := 0; c := 1 / c; except Show; end;
  try i64 := 0; i64 := 5 div i64; except Show; end;
  try d := Sqrt(-1); except Show; end;
  try i := Round(1e30); except Show; end;
  try i := Trunc(1e30); except Show; end;
end.
