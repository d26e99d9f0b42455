var a, b: Boolean; i: Integer;
begin
  a := True; b := not a;
  if a and not b then Print('and not');
  if a or b then Print('or');
  if a xor b then Print('xor');
  if a <> b then Print('differ');
  if a = True then Print('equal true');
  Print(IntToStr(Ord(a)) + IntToStr(Ord(b)));
  i := 5;
  a := (i > 3) and (i < 10);
  if a then Print('range');
end.
