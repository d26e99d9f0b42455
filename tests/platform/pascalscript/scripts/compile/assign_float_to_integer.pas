var i: Integer; f: Double;
begin
  f := 1.5;
  i := f;
end.
