// A goto may not leave a loop: refused where the loop ends
label Done;
var i: Integer;
begin
  for i := 1 to 5 do
  begin
    if i = 3 then goto Done;
    Print(IntToStr(i));
  end;
Done:
  Print('fine');
end.
