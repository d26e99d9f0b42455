// Room type lookups returning variants, null where unknown
function Lookup(const Code: string): Variant;
begin
  if Code = 'SGL' then Result := 1
  else if Code = 'DBL' then Result := 2
  else if Code = 'TPL' then Result := 3
  else if Code = 'STE' then Result := 'suite'
  else Result := Null;
end;

var
  Codes: TStringList;
  i, Beds: Integer;
  V: Variant;
begin
  Codes := TStringList.Create;
  Codes.CommaText := 'SGL,DBL,XXX,TPL,STE';
  Beds := 0;
  for i := 0 to Codes.Count - 1 do
  begin
    V := Lookup(Codes[i]);
    if VarIsNull(V) then
      Print(Codes[i] + ': sconosciuto')
    else if VarType(V) = varInteger then
    begin
      Beds := Beds + V;
      Print(Codes[i] + ': ' + IntToStr(V) + ' letti');
    end
    else
      Print(Codes[i] + ': tipo ' + IntToStr(VarType(V)));
  end;
  Print('Letti ' + IntToStr(Beds));
  V := Lookup('DBL') * 2.5;
  Print(FloatToStr(V));
  V := Lookup('XXX');
  try
    Beds := V;
    Print(IntToStr(Beds));
  except
    Print('nullo: ' + ExceptionParam);
  end;
  Codes.Free;
end.
