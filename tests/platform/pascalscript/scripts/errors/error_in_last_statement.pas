var a: array[0..2] of Integer; j: Integer;

procedure Read;
begin
  j := a[5];
end;

begin
  Read;
end.
