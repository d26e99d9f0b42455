var i: Integer;

procedure Fail;
begin
  RaiseException(erCustomError, 'custom failure');
end;

begin
  try
    i := 0;
    i := 10 div i;
  except
    Print('caught: ' + ExceptionToString(ExceptionType, ExceptionParam));
  end;
  try
    Fail;
  except
    Print('caught param: ' + ExceptionParam);
    if ExceptionType = erCustomError then Print('custom kind');
  end;
  try
    try
      Print('body');
    finally
      Print('finally');
    end;
  except
    Print('not reached');
  end;
  try
    try
      Fail;
    finally
      Print('finally before except');
    end;
  except
    Print('outer caught');
  end;
  try
    try
      Fail;
    except
      Print('inner');
      RaiseLastException;
    end;
  except
    Print('re-raised: ' + ExceptionParam);
  end;
  Print(ExceptionToString(erOutOfRange, '') + '|' + ExceptionToString(erException, 'x') + '|' + ExceptionToString(erCouldNotCallProc, ''));
  Fail;
  Print('not reached');
end.
