// ExceptionProc and ExceptionPos inside a try statement name the routine holding it, not the
// one that raised: in an except part the position reads -2, in a finally part and the body
// of a try-finally -1, whether an exception passes through or not.
procedure Show(const where: string);
begin
  Print(where + ' ' + IntToStr(Ord(ExceptionType)) + ' ' + IntToStr(ExceptionProc) + ' ' + IntToStr(ExceptionPos));
end;

procedure Boom;
var i: Integer;
begin
  i := 0;
  i := i div i;
end;

procedure FinallyInRoutine;
begin
  try Boom; finally Show('finally in routine'); end;
end;

procedure HandleInRoutine;
begin
  try Boom; except Show('handler in routine'); RaiseLastException; end;
end;

procedure CalledFromHandler;
begin
  Show('called from handler');
  try Show('try-finally body'); finally Show('finally without exception'); end;
end;

begin
  Show('before');
  try Boom; except Show('handler'); CalledFromHandler; end;
  try FinallyInRoutine; except Show('after finally'); end;
  try HandleInRoutine; except Show('raised again'); end;
  try
    RaiseException(erCustomError, 'outer');
  except
    try Boom; except Show('nested handler'); end;
    try Show('finally body in handler'); finally Show('finally in handler'); end;
    Show('handler again');
  end;
end.
