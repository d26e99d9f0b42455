var h: THandleStream; s: string;
begin
  try
    TResourceStream.Create(0, 'LOGO', 'RCDATA');
  except
    Print(ExceptionParam);
  end;
  try
    TResourceStream.CreateFromID(0, 7, 'RCDATA');
  except
    Print(ExceptionParam);
  end;
  h := THandleStream.Create(99);
  s := 'abc';
  Print(IntToStr(h.Handle) + ' ' + IntToStr(h.Write('hey', 3)) + ' ' + IntToStr(h.Read(s, 3)));
  Print(IntToStr(h.Size) + ' ' + IntToStr(h.Position));
  try
    h.WriteBuffer('hey', 3);
  except
    Print(ExceptionParam);
  end;
  h.Free;
end.
