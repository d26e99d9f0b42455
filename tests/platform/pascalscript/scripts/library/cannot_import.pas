// The reference declares a few routines it cannot run: a script calling any of them compiles
// and then fails to load, naming the first it calls.
var s: string; c: TComponent; items: TCollection;
begin
  s := 'abc';
  c := TComponent.Create(nil);
  c.InsertComponent(TComponent.Create(nil));
  Print(StrGet2(s, 2));
  c.FreeNotification(c);
  c.RemoveComponent(c);
  items := TCollection.Create;
  Print(IntToStr(Ord(items.Owner = nil)));
end.
