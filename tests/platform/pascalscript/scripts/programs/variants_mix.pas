// Field values held in variants as a dataset would give them
var
  V: array[0..5] of Variant;
  i: Integer;
  Sum: Double;
  S: string;
begin
  V[0] := 12;
  V[1] := 'Rossi';
  V[2] := 3.75;
  V[3] := True;
  V[4] := Null;
  V[5] := '42';
  for i := 0 to 5 do
  begin
    if VarIsNull(V[i]) then
      Print(IntToStr(i) + ': null')
    else
      begin S := V[i]; Print(IntToStr(i) + ': ' + S); end;
  end;
  Sum := V[0] + V[2];
  Print(FloatToStr(Sum));
  S := V[1] + ' ' + V[5];
  Print(S);
  Print(IntToStr(V[5] + 1));
  V[0] := V[0] * 2;
  Print(IntToStr(V[0]));
  if V[3] then Print('vero');
  try
    Sum := V[1] + 1;
    Print(FloatToStr(Sum));
  except
    Print('errore: ' + ExceptionParam);
  end;
  V[2] := Unassigned;
  if VarIsEmpty(V[2]) then Print('vuoto');
end.
