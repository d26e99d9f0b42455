var i: Integer; s: string;
begin
  i := 0;
  try i := 10 div i; except Print('[' + ExceptionParam + ']'); s := ExceptionParam; end;
  Print('after: [' + ExceptionParam + ']');
  try RaiseException(erCustomError, 'mine'); except Print('[' + ExceptionParam + ']'); end;
  Print('after2: [' + ExceptionParam + ']');
  try StrToInt('x'); except Print('[' + ExceptionParam + ']'); end;
end.
