var f, g: Double; i: Integer;
begin
  f := 0;
  try
    g := 1 / f;
  except
    Print(ExceptionToString(ExceptionType, ExceptionParam));
  end;
  try
    g := f / f;
  except
    Print(ExceptionToString(ExceptionType, ExceptionParam));
  end;
  try
    i := Trunc(1e30);
  except
    Print(ExceptionToString(ExceptionType, ExceptionParam));
  end;
  f := 1.0;
  f := f / 0;
  Print('not reached');
end.
