var b, zero: Byte; i: Integer;
begin
  b := 5; zero := 0;
  i := b div zero;
  Print('stored');
end.
