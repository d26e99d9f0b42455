{ Break and Continue starting a statement are the loop's, and Assigned is the built-in, whatever
  the script declares by those names; elsewhere the script's own names are read. }
type TMarks = record Break: Integer; end;
var Break, i: Integer; marks: TMarks; o: TObject;
procedure Continue; begin Print('never called'); end;
function Assigned(p: Integer): Boolean; begin Result := True; end;
begin
  for i := 1 to 3 do begin
    if i = 2 then Continue;
    Print('i ' + IntToStr(i));
  end;
  with marks do
    for i := 1 to 3 do begin
      Print('with ' + IntToStr(i));
      Break;
    end;
  Print('variable ' + IntToStr(Break));
  if Assigned(o) then Print('assigned') else Print('not assigned');
end.
