var a, b, c, f: TComponent;
procedure E(t: string); begin Print(t + ': ' + ExceptionParam); end;
begin
  a := TComponent.Create(nil); a.Name := 'Owner1';
  b := TComponent.Create(a); b.Name := 'Child1';
  c := TComponent.Create(a); c.Name := 'child2';
  Print(IntToStr(a.ComponentCount) + ' ' + IntToStr(c.ComponentIndex) + ' ' + IntToStr(a.ComponentIndex) + ' ' + b.Owner.Name);
  f := a.FindComponent('CHILD2'); if f <> nil then Print('found ' + f.Name);
  if a.FindComponent('nope') = nil then Print('not found');
  Print(a.Components[1].Name);
  try f := a.Components[5]; except E('components'); end;
  try b.Name := 'Child2'; except E('dup name'); end;
  try b.Name := '1bad'; except E('bad name'); end;
  b.Name := ''; Print('[' + b.Name + ']');
  a.DestroyComponents; Print(IntToStr(a.ComponentCount));
  a.Tag := -5; Print(IntToStr(a.Tag));
  a.Free;
  Print('done');
end.
