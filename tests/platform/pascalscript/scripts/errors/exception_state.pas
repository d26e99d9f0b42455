// ExceptionType, ExceptionParam and ExceptionProc read the exception of the innermost try
// statement being run: none in its body or finally part, the handled one in its except part.
// Outside every try statement the type is no error; the text and place stay those of the
// last exception handled.
var i, zero: Integer;

procedure Show(const where: string);
begin
  Print(where + ' [' + ExceptionParam + '] ' + IntToStr(Ord(ExceptionType)) + ' ' + IntToStr(ExceptionProc));
end;

procedure HandleInside;
begin
  try
    RaiseException(erCustomError, 'inside');
  except
    Show('routine handler');
  end;
end;

begin
  Show('before');
  try
    i := 5 div zero;
  except
    Show('handler');
    HandleInside;
    Show('handler after routine');
    try
      Show('try in handler');
      RaiseLastException;
    finally
      Show('finally in handler');
    end;
    try
      RaiseException(erCustomError, 'nested');
    except
      Show('nested handler');
    end;
    Show('handler again');
  end;
  Show('after');
  Print(ExceptionToString(ExceptionType, ExceptionParam));
  RaiseLastException;
  try
    try
      RaiseException(erCustomError, 'through finally');
    finally
      Show('finally');
      RaiseLastException;
    end;
  except
    Show('caught');
    try
      RaiseLastException;
    except
      Show('raised again');
    end;
  end;
  Show('end');
end.
