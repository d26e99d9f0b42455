const A: array[0..1] of Integer = (1, 2);
begin
  Print(IntToStr(A[1]));
end.
