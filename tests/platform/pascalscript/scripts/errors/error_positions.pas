var v: Variant; s: string; i, j: Integer;
begin
  v := Null;
  i := 0;
  try
    j := 5 div i;
  except
    Print('div: ' + IntToStr(ExceptionProc));
  end;
  s := v;
  i := 3;
end.
