// The reference fails with an access violation in TStrings.SaveToStream. Here the list is
// written to the stream and read back.
var m: TMemoryStream; s: string; n: Integer; ss: TStringStream; sl: TStringList;
begin
  m := TMemoryStream.Create;
  s := 'hello';
  n := m.Write(s, 5);
  Print(IntToStr(n) + ' ' + IntToStr(m.Size) + ' ' + IntToStr(m.Position));
  m.Position := 0;
  s := '12345678';
  n := m.Read(s, 3);
  Print(IntToStr(n) + ' [' + s + ']');
  m.Seek(0, soFromBeginning);
  SetLength(s, 2);
  m.ReadBuffer(s, 2);
  Print(s);
  m.WriteBuffer('xyz', 3);
  Print(IntToStr(m.Size));
  Print(IntToStr(m.Seek(-1, soFromEnd)) + ' ' + IntToStr(m.Seek(0, soFromCurrent)));
  sl := TStringList.Create;
  sl.Add('one'); sl.Add('two');
  m.Clear;
  sl.SaveToStream(m);
  Print(IntToStr(m.Size));
  m.Position := 0;
  sl.Clear;
  sl.LoadFromStream(m);
  Print(sl.CommaText);
  ss := TStringStream.Create('abc');
  s := '   ';
  ss.Read(s, 3);
  Print(s);
  m.SetSize(1);
  Print(IntToStr(m.Size));
  m.Free;
  m := TMemoryStream.Create;
  try
    s := 'xx';
    m.ReadBuffer(s, 2);
  except
    Print(ExceptionParam);
  end;
end.
