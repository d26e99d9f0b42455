var i: Integer;
begin
  i := 7;
  Print(IntToStr(i mod 0) + IntToStr(5 mod 0) + 'x');
end.
