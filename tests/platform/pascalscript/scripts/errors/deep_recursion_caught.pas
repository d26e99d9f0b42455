// The reference crashes with an access violation. Here the run error can be caught.
function Depth(n: Integer): Integer;
begin
  Result := Depth(n + 1) + 1;
end;

begin
  try
    Depth(0);
  except
    Print('caught: ' + ExceptionToString(ExceptionType, ExceptionParam));
  end;
end.
