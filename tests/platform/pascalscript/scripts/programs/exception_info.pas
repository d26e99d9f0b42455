// What a handler knows about the error it caught
var a: array of Integer; i, z: Integer; s: string;
begin
  z := 0;
  try
    i := 10 div z;
  except
    Print(ExceptionToString(ExceptionType, ExceptionParam));
  end;
  try
    SetLength(a, 1);
    a[3] := 1;
  except
    Print(ExceptionToString(ExceptionType, ExceptionParam));
  end;
  try
    RaiseException(erCustomError, 'posti esauriti');
  except
    Print(ExceptionToString(ExceptionType, ExceptionParam));
    if ExceptionType = erCustomError then Print('personalizzato');
  end;
  try
    i := StrToInt('tre');
  except
    Print(ExceptionToString(ExceptionType, ExceptionParam));
  end;
  try
    s := Copy('abc', 2, 1);
    RaiseLastException;
  except
    Print('ultimo: ' + ExceptionParam);
  end;
  Print('fine');
end.
