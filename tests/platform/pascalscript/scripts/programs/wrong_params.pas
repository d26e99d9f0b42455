// Calling a page routine with a missing argument
function Cell(const Text: string; Width: Integer): string;
begin
  Result := '<td width="' + IntToStr(Width) + '">' + Text + '</td>';
end;

begin
  Print(Cell('Camere', 100));
  Print(Cell('Letti'));
end.
