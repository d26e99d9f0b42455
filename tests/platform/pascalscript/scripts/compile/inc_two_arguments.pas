var i: Integer;
begin
  Inc(i, 2);
end.
