type
  TPoint = record X, Y: Integer; end;
  TLine = record A, B: TPoint; Name: string; end;
var p: TPoint; l: TLine;
begin
  with p do
  begin
    X := 3;
    Y := 4;
  end;
  Print(IntToStr(p.X) + ',' + IntToStr(p.Y));
  with l do
  begin
    Name := 'line';
    with A do X := 1;
    B.Y := 9;
  end;
  Print(l.Name + ' ' + IntToStr(l.A.X) + ' ' + IntToStr(l.B.Y));
end.
