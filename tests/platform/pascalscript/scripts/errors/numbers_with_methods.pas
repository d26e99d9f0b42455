// Methods, property readers and writers, and the built-in routines take procedure numbers
// where first used, as routines do. The reference reports the row two rows up: it loses the
// line breaks of the comments above. Here rows are those of the text.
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
