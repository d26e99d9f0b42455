{ Raised in the main part, raised again twice there and never caught: placed at its end. }
var i: Integer;
procedure Quiet; begin RaiseLastException; Print('nothing to raise'); end;
begin
  Quiet;
  try
    try RaiseException(erCustomError, 'bad input'); except Print('inner: ' + ExceptionParam); RaiseLastException; end;
  except
    Print('outer: ' + ExceptionParam);
    RaiseLastException;
  end;
  Print('not reached');
end.
