// The reference treats Break inside try as Continue: the loop goes on. Here it leaves the
// loop after the finally part.
var i: Integer;
begin
  for i := 1 to 3 do
  begin
    try
      if i = 2 then Break;
      Print('in ' + IntToStr(i));
    finally
      Print('fin ' + IntToStr(i));
    end;
  end;
  Print('after loop ' + IntToStr(i));
  i := 0;
  while True do
  begin
    i := i + 1;
    try
      if i > 2 then Break;
    except
      Print('no');
    end;
  end;
  Print('while left at ' + IntToStr(i));
end.
