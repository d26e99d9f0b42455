var i, z: Integer; i64: Int64;
begin
  i := 5; z := 0;
  i64 := i div z;
  Print('stored');
end.
