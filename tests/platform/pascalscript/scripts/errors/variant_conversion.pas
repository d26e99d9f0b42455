var v: Variant; s: string; i: Integer;
begin
  v := 'abc';
  try
    i := v;
  except
    Print(ExceptionParam);
  end;
  v := Null;
  try
    i := v;
  except
    Print(ExceptionParam);
  end;
  s := 'x' + v;
end.
