// A list's capacity grows as the runtime library's does, drops with Clear and with a new
// text, and a smaller one set by the script cuts the list.
var l: TStringList; i, last: Integer; s: string;
begin
  l := TStringList.Create;
  last := 0; s := IntToStr(l.Capacity);
  for i := 1 to 700 do begin
    l.Add('x');
    if l.Capacity <> last then begin last := l.Capacity; s := s + ' ' + IntToStr(i) + ':' + IntToStr(last); end;
  end;
  Print(s);
  l.Capacity := 1000; l.Delete(0); Print(IntToStr(l.Capacity));
  l.Capacity := 10; Print(IntToStr(l.Capacity) + ' ' + IntToStr(l.Count));
  l.Text := 'a'#13#10'b'; Print(IntToStr(l.Capacity));
  l.Capacity := 50; l.CommaText := 'a,b,c'; Print(IntToStr(l.Capacity));
  l.Capacity := 50; l.Insert(0, 'q'); l.Sort; Print(IntToStr(l.Capacity));
  l.Clear; Print(IntToStr(l.Capacity));
  try l.Capacity := -1; except Print(ExceptionParam); end;
end.
