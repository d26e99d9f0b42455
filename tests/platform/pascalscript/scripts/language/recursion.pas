var c: Integer;

function Depth(n: Integer): Integer;
begin
  if n = 0 then Result := 0 else Result := Depth(n - 1) + 1;
end;

procedure Count(n: Integer);
begin
  c := c + 1;
  if n > 0 then Count(n - 1);
end;

begin
  Print(IntToStr(Depth(200)));
  Count(1000);
  Print(IntToStr(c));
end.
