begin
  try
  except
    on E: Exception do Print('x');
  end;
end.
