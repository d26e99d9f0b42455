var i: Integer;
begin
  i := Ord(True);
end.
