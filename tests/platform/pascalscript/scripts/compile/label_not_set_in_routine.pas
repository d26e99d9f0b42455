// A label declared and never set is refused after the routine's end
procedure Report;
label Done, Unused;
begin
  Print('report');
  goto Done;
Done:
end;

begin
  Report;
end.
