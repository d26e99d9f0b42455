// A division that fails before the last step of a chain worked in the variable stays on its
// statement, as does a last step dividing by an array element.
var i, j, k: Integer; fa: array[0..4] of Integer;
procedure ByElement;
begin
  try
    j := i * k div fa[4];
  except
    Print('by element: ' + ExceptionParam);
  end;
end;
begin
  i := 1;
  ByElement;
  j := i div k and 5;
  Print('not reached');
end.
