// The reference's except part fails with "Could not call proc" when it catches a character
// read outside a string (s[i], StrGet), at once or from a called routine. Here the except
// part runs as for any other error.
var s: string; c: Char; i: Integer;

procedure ReadFar;
begin
  c := s[Length(s) + 1];
end;

begin
  s := 'abc';
  i := 0;
  try
    c := s[i];
  except
    Print('E: ' + ExceptionParam);
  end;
  try
    c := StrGet(s, 10);
  except
    Print('StrGet: ' + ExceptionParam);
  end;
  try
    ReadFar;
  except
    Print('routine: ' + ExceptionParam);
  end;
  Print('fine');
end.
