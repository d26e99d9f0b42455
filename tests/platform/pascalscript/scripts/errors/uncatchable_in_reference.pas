// In the reference, nil object calls and string index errors reach the except block but
// the first call there fails with "Could not call proc". Here they are caught like any
// other run error.
var sl: TStringList; s: string;
begin
  try
    sl := nil;
    sl.Add('x');
  except
    Print('caught nil: ' + ExceptionToString(ExceptionType, ExceptionParam));
  end;
  try
    s := 'abc';
    Print(s[5]);
  except
    Print('caught index: ' + ExceptionToString(ExceptionType, ExceptionParam));
  end;
  Print('end');
end.
