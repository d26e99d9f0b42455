var
  s: AnyString;
  a: TVariantArray;
  r: TRect;
  h: THandle;
  v, w: Variant;

procedure TryGet(value: Variant);
begin
  try
    w := VarArrayGet(value, 0);
  except
    Print(ExceptionParam + ' ' + IntToStr(Ord(ExceptionType)));
  end;
end;

begin
  s := 'any';
  v := s;
  Print(s + ' ' + IntToStr(VarType(v)));
  SetLength(a, 2);
  a[0] := 'x';
  a[1] := 3;
  Print(a[0] + IntToStr(a[1]) + ' ' + IntToStr(Low(a)) + ' ' + IntToStr(High(a)));
  r.Left := 1; r.Top := 2; r.Right := 30; r.Bottom := 40;
  Print(IntToStr((r.Right - r.Left) * (r.Bottom - r.Top)));
  h := -1;
  v := h;
  Print(IntToStr(h) + ' ' + IntToStr(VarType(v)));
  v := soFromEnd;
  Print(IntToStr(VarType(v)) + ' ' + IntToStr(soFromBeginning) + IntToStr(soFromCurrent) + IntToStr(soFromEnd));
  v := fmCreate;
  Print(IntToStr(VarType(v)) + ' ' + IntToStr(fmCreate) + ' ' + IntToStr(fmOpenReadWrite or fmShareDenyNone));
  Print(IntToStr(varString) + ' ' + IntToStr(varTypeMask) + ' ' + IntToStr(varByRef));
  TryGet(Unassigned);
  TryGet(Null);
  TryGet(5);
  TryGet('text');
  TryGet(True);
  TryGet(2.5);
  v := 7;
  try
    VarArraySet(1, 0, v);
  except
    Print(ExceptionParam);
  end;
end.
