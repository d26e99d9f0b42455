// The reference's TBits cannot be used: its Size reads garbage and writing it fails with an
// access violation, and a bit written past the end is lost. Here the bits grow as written,
// and an index outside them is the runtime library's "Invalid bit index".
var b: TBits; k: Integer;
begin
  b := TBits.Create;
  Print(IntToStr(b.Size) + ' ' + IntToStr(b.OpenBit));
  for k := 0 to 4 do
    b.Bits[k] := True;
  Print(IntToStr(b.Size) + ' ' + IntToStr(b.OpenBit));
  b.Bits[2] := False;
  Print(IntToStr(b.OpenBit));
  b.Size := 2;
  b.Size := 8;
  if not b.Bits[4] then Print('cleared by the shrink');
  try
    if b.Bits[8] then Print('?');
  except
    Print(ExceptionParam);
  end;
  try
    b.Size := -1;
  except
    Print(ExceptionParam);
  end;
  b.Free;
end.
