var fa: array[0..3] of Integer; i: Integer;
begin
  i := 6 div 0 + Low(fa);
end.
