var item: TCollectionItem; owned: TOwnedCollection; c: TCollection;
begin
  item := TCollectionItem.Create(nil);
  Print(IntToStr(item.ID) + ' ' + IntToStr(item.Index) + ' ' + item.DisplayName);
  item.Index := 3;
  item.DisplayName := 'renamed';
  Print(IntToStr(item.Index) + ' ' + item.DisplayName);
  item.Free;
  owned := TOwnedCollection.Create;
  owned.Free;
  c := TCollection.Create;
  c.Free;
  Print('done');
end.
