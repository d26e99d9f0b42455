// Where a sorted list finds and puts items equal to others, with each kind of duplicates,
// and what else it allows.
var l: TStringList;
procedure FindAll(n: string);
var k: Integer; s: string;
begin
  s := n + ': ' + l.CommaText;
  if l.Find('b', k) then s := s + ' found b at ' + IntToStr(k) else s := s + ' b would be ' + IntToStr(k);
  if l.Find('B', k) then s := s + ', B at ' + IntToStr(k) else s := s + ', B would be ' + IntToStr(k);
  s := s + ', IndexOf b ' + IntToStr(l.IndexOf('b')) + ', IndexOf B ' + IntToStr(l.IndexOf('B'));
  Print(s);
end;
begin
  l := TStringList.Create;
  l.CommaText := 'a,b,B,b,B,b,B,c';
  l.Duplicates := dupAccept;
  l.Sorted := True; FindAll('accept');
  Print('add b at ' + IntToStr(l.Add('b')) + ': ' + l.CommaText);
  l.Duplicates := dupIgnore; FindAll('ignore');
  Print('add B at ' + IntToStr(l.Add('B')) + ': ' + l.CommaText);
  l.Duplicates := dupError; FindAll('error');
  try l.Add('b'); except Print('add b: ' + ExceptionParam); end;
  l.CaseSensitive := True; l.Duplicates := dupAccept; FindAll('case sensitive');
  Print('add b at ' + IntToStr(l.Add('b')) + ', add ab at ' + IntToStr(l.Add('ab')) + ': ' + l.CommaText);
  l.Sorted := False; l.Clear;
  l.CommaText := 'c,B,b,a';
  Print('unsorted IndexOf ' + IntToStr(l.IndexOf('b')));
  l.Sorted := True; l.Duplicates := dupAccept;
  l.CommaText := 'b,A,B,a,b';
  FindAll('text into a sorted list');
  l.Values['b'] := 'x'; Print('new value: ' + l.CommaText);
  try l.Values['b'] := 'y'; except Print('value of an item: ' + ExceptionParam); end;
  l.Exchange(0, 1); Print('exchange: ' + l.CommaText);
end.
