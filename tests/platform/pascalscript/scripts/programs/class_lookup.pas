// Objects held in a list checked with is and as
var
  Items: TStringList;
  O: TObject;
  i: Integer;
  Sub: TStringList;
begin
  Items := TStringList.Create;
  Sub := TStringList.Create;
  Sub.Add('dentro');
  Items.AddObject('lista', Sub);
  Items.AddObject('vuoto', nil);
  Items.AddObject('se stessa', Items);
  for i := 0 to Items.Count - 1 do
  begin
    O := Items.Objects[i];
    if O = nil then
      Print(Items[i] + ': niente')
    else if O is TStringList then
      Print(Items[i] + ': lista di ' + IntToStr((O as TStringList).Count))
    else
      Print(Items[i] + ': altro');
  end;
  if Items is TStrings then Print('TStrings');
  if Items is TObject then Print('TObject');
  Sub.Free;
  Items.Free;
end.
