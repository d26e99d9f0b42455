// A property read on its own is a statement: its getter runs and the value is dropped.
var list: TStringList; owner: TComponent;
begin
  list := TStringList.Create;
  list.Add('a');
  list.Count;
  list.Text;
  list.Strings[0];
  list[0];
  with list do begin Count; CommaText; end;
  Print('read');
  owner := TComponent.Create(nil);
  owner.Owner;
  try
    list.Strings[3];
  except
    Print(ExceptionParam);
  end;
  owner.Owner.Name;
end.
