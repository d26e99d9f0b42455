var i: Integer;
begin
  i := 7;
  i := i + (12 div (3 - 3)) * 2;
end.
