var s: string; b: Boolean;
begin
  b := (s = 'a') or (Ord(True) = 1);
end.
