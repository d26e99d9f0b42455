type
  TRow = record a: Integer; end;
  T = Integer;
var
  t: T;
  Integer: string;
  trow: TRow;

function F: TRow;
begin
  Result.a := 5;
end;

begin
  t := 1;
  Integer := 'a variable named Integer';
  trow := F;
  Print(IntToStr(t) + ' ' + Integer + ' ' + IntToStr(trow.a));
end.
