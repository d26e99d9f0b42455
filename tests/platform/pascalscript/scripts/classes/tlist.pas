// The reference's class library has no TList (Unknown type 'TList'). Here it is offered,
// as the program's own classes derive from it.
var l: TList; a, b: TStringList;
begin
  l := TList.Create;
  a := TStringList.Create; a.Add('a');
  b := TStringList.Create; b.Add('b');
  l.Add(a); l.Add(b); l.Add(nil);
  Print(IntToStr(l.Count));
  Print(TStringList(l[0])[0] + TStringList(l.Items[1])[0]);
  Print(IntToStr(l.IndexOf(b)));
  l.Pack;
  Print(IntToStr(l.Count));
  l.Exchange(0, 1);
  Print(TStringList(l.First)[0] + TStringList(l.Last)[0]);
  l.Remove(b);
  l.Insert(0, b);
  l.Move(0, 1);
  Print(TStringList(l[1])[0]);
  l.Delete(0);
  Print(IntToStr(l.Count));
  l.Clear;
  Print(IntToStr(l.Count));
  l.Items[3] := nil;
end.
