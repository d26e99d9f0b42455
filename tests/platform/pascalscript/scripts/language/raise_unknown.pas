begin
  try
    raise Exception.Create('boom');
  except
    Print(ExceptionParam);
  end;
end.
