// A nil procedural value is called once its arguments are worked out.
type TP = procedure(x: Integer);
var p: TP;
function One: Integer;
begin
  Print('argument');
  Result := 1;
end;

begin
  try
    p(One);
  except
    Print(ExceptionToString(ExceptionType, ExceptionParam));
  end;
  p(One);
end.
