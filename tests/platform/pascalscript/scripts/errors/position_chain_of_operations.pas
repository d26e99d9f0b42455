// A chain of operations whose first step has another type than the variable (k * 2 is an
// Integer, i64 an Int64) fails on its own statement.
var i, j, k: Integer; i64: Int64;
function Fails(n: Integer): Integer;
begin
  try
    i := k * i * 2 div j;
  except
    Print('chain: ' + ExceptionParam);
  end;
  i64 := k * 2 div j;
  Result := n;
end;
begin
  k := 3;
  i := (k + 2) div Fails(1);
end.
