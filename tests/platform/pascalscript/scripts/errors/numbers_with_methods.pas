// Methods, property readers and writers, and the built-in routines take procedure numbers
// where first used, as routines do. The run error's row is counted as the reference counts
// it: a line end right after a comment stays on the comment's row.
procedure UseList;
var sl: TStringList;
begin
  sl := TStringList.Create;
  sl.Sorted := True;
  sl.Add('x');
  if sl.Sorted then Print(IntToStr(sl.Count) + Copy(sl.Text, 1, 1));
  sl.Free;
end;

procedure Fail;
var i: Integer;
begin
  i := 0;
  i := 1 div i;
end;

begin
  UseList;
  Fail;
end.
