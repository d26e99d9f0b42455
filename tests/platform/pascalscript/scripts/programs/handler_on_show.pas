// args: --rowcol --call FormShow
// A page script whose show handler fills its lists; a handler called alone finds the main block not run
var
  Months: TStringList;
  Ready: Boolean;

procedure FillMonths;
var i: Integer;
begin
  Months.Clear;
  for i := 1 to 12 do
    Months.Add(FormatDateTime('mmmm', EncodeDate(2024, i, 1)));
end;

procedure FormShow;
begin
  if not Ready then
  begin
    Print('non pronto');
    Exit;
  end;
  FillMonths;
  Print(IntToStr(Months.Count) + ' ' + Months[0] + ' ' + Months[11]);
end;

begin
  Months := TStringList.Create;
  Ready := True;
  Print('avvio');
end.
