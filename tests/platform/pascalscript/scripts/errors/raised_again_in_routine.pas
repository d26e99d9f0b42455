{ Raised in P1, raised again by the handlers of P2 and P3 and never caught: placed at the end of P1. }
var z: Integer;
procedure P1;
begin
  z := 10 div z;
  Print('not reached');
end;
procedure P2; begin try P1; except Print('P2: ' + ExceptionParam); RaiseLastException; end; end;
procedure P3;
var a: Integer;
begin
  a := 1;
  try P2; except Print('P3: ' + ExceptionParam); RaiseLastException; end;
  a := 2;
end;
procedure InFinally; begin try P1; finally RaiseLastException; Print('no exception in finally'); end; end;
begin
  try InFinally; except Print('caught: ' + ExceptionParam); end;
  try P3; except Print('caught again: ' + ExceptionParam); end;
  P3;
  Print('not reached');
end.
