var owner, child: TComponent;
begin
  owner := TComponent.Create(nil);
  owner.Name := 'Owner';
  child := TComponent.Create(owner);
  child.Name := 'Child';
  child.Tag := 7;
  Print(IntToStr(owner.ComponentCount) + ' ' + owner.Components[0].Name + ' ' + IntToStr(child.ComponentIndex));
  if owner.FindComponent('child') <> nil then Print('found ' + IntToStr(owner.FindComponent('CHILD').Tag));
  if child.Owner = owner then Print('owned');
  owner.Free;
  Print('freed');
end.
