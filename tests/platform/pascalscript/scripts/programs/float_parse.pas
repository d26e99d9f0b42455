// Prices read from text fields
function ReadPrice(const S: string; var Value: Double): Boolean;
begin
  Result := True;
  try
    Value := StrToFloat(S);
  except
    Result := False;
  end;
end;

var
  Inputs: TStringList;
  i: Integer;
  V, Sum: Double;
begin
  Inputs := TStringList.Create;
  Inputs.Add('12.5');
  Inputs.Add('3');
  Inputs.Add('1e2');
  Inputs.Add('abc');
  Inputs.Add('');
  Inputs.Add('-0.75');
  Inputs.Add(' 4 ');
  Sum := 0;
  for i := 0 to Inputs.Count - 1 do
    if ReadPrice(Inputs[i], V) then
    begin
      Sum := Sum + V;
      Print('[' + Inputs[i] + '] = ' + FloatToStr(V));
    end
    else
      Print('[' + Inputs[i] + '] non valido');
  Print('Somma ' + FloatToStr(Sum));
  Print(FloatToStr(Sum / 7));
  Print(FloatToStr(Round(Sum * 100) / 100));
  Print(IntToStr(StrToIntDef('0x1F', -1)) + ' ' + IntToStr(StrToIntDef('$1F', -1)) + ' ' + IntToStr(StrToIntDef('-12', 0)));
  Print(FloatToStr(1 / 3) + ' ' + FloatToStr(2 / 3 * 3) + ' ' + FloatToStr(1e15 + 0.5) + ' ' + FloatToStr(123456789012345678));
  Inputs.Free;
end.
