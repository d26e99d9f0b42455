// The reference's collections cannot be used: TCollection.Create gets no item class, and
// every member then fails with an access violation. Here a collection holds TCollectionItem
// objects, numbered in order of creation, and frees them with itself.
var c, other: TCollection; a, b, d, alone: TCollectionItem; k: Integer;
begin
  c := TCollection.Create;
  a := c.Add;
  b := c.Add;
  d := c.Insert(0);
  Print(IntToStr(c.Count));
  for k := 0 to c.Count - 1 do
    Print(IntToStr(c.Items[k].ID) + ' at ' + IntToStr(c.Items[k].Index));
  b.Index := 0;
  Print(IntToStr(c.Items[0].ID) + ' ' + IntToStr(c.FindItemID(0).Index));
  if c.FindItemID(9) = nil then Print('no item 9');
  if a.Collection = c then Print('in c');
  other := TCollection.Create;
  a.Collection := other;
  Print(IntToStr(c.Count) + ' ' + IntToStr(other.Count) + ' ' + IntToStr(a.ID));
  alone := TCollectionItem.Create(other);
  Print(IntToStr(other.Count) + ' ' + alone.DisplayName);
  d.Free;
  Print(IntToStr(c.Count));
  try
    c.Items[5].Index := 0;
  except
    Print(ExceptionParam);
  end;
  try
    c.Insert(7);
  except
    Print(ExceptionParam);
  end;
  c.BeginUpdate;
  c.Clear;
  c.EndUpdate;
  Print(IntToStr(c.Count));
  other.Free;
  c.Free;
end.
