var i: Integer;
begin
  i := 1;
  i(1);
end.
