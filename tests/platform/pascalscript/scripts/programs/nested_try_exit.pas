// Exit inside a try block still runs the finally part
var Trace: string;

function Find(const Items: array of string; const What: string): Integer;
var i: Integer;
begin
  Result := -1;
  for i := 0 to High(Items) do
  begin
    try
      if Items[i] = What then
      begin
        Result := i;
        Exit;
      end;
    finally
      Trace := Trace + IntToStr(i);
    end;
  end;
end;

begin
  Trace := '';
  Print(IntToStr(Find(['a', 'b', 'c'], 'b')) + ' ' + Trace);
  Trace := '';
  Print(IntToStr(Find(['a', 'b', 'c'], 'z')) + ' ' + Trace);
end.
