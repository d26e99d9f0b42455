// The bounds of an array are worked out by a call when the script runs: a division by one
// of them is the run's to refuse, even though its value is known.
var fa: array[0..3] of Integer; i: Integer;
begin
  try
    i := 6 mod +Low(fa);
  except
    Print('Low ');
  end;
  try
    i := Low(fa) div 0;
  except
    Print('dividend ');
  end;
  try
    i := 5 mod -(1 div High(fa) * 2);
  except
    Print('High ');
  end;
  i := $DC mod - -$DE div +High(fa);
  Print(IntToStr(i));
end.
