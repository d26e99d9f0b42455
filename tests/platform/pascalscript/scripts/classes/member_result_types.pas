var l: TStringList; c: TComponent; m: TMemoryStream; ss: TStringStream; v: Variant; i: Integer; s: string;
procedure T(n: string); begin Print(n + ' ' + IntToStr(VarType(v))); end;
begin
  l := TStringList.Create; l.Add('a=1');
  v := l.Add('x'); T('Add'); v := l.Count; T('Count'); v := l.Text; T('Text'); v := l.IndexOf('x'); T('IndexOf');
  v := l.Strings[0]; T('Strings'); v := l.Names[0]; T('Names'); v := l.Values['a']; T('Values'); v := l.ValueFromIndex[0]; T('ValueFromIndex');
  v := l.CommaText; T('CommaText'); v := l.Delimiter; T('Delimiter'); v := l.QuoteChar; T('QuoteChar'); v := l.NameValueSeparator; T('NameValueSeparator');
  v := l.Capacity; T('Capacity'); v := l.Sorted; T('Sorted'); v := l.Duplicates; T('Duplicates'); v := l.CaseSensitive; T('CaseSensitive');
  v := l.Equals(l); T('Equals'); v := l.IndexOfName('a'); T('IndexOfName'); v := l.IndexOfObject(nil); T('IndexOfObject'); v := l.AddObject('q', nil); T('AddObject');
  v := l.GetText; T('GetText'); v := l.DelimitedText; T('DelimitedText');
  c := TComponent.Create(nil);
  v := c.Name; T('Name'); v := c.Tag; T('Tag'); v := c.ComponentCount; T('ComponentCount'); v := c.ComponentIndex; T('ComponentIndex');
  m := TMemoryStream.Create; ss := TStringStream.Create('abc');
  v := m.Position; T('Position'); v := m.Size; T('Size'); v := m.Write('ab', 2); T('Write'); s := 'xx'; v := m.Read(s, 1); T('Read'); v := m.Seek(0, 0); T('Seek');
  v := m.CopyFrom(ss, 0); T('CopyFrom');
end.
