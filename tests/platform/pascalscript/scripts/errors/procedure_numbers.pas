procedure Uses;
var s: string;
begin
  s := IntToStr(Length('abc'));
  s := UpperCase(s);
  Print(s);
end;

procedure Fails;
var i: Integer;
begin
  i := 0;
  i := 1 div i;
end;

begin
  Uses;
  Fails;
end.
