function F(n: Integer): Integer;
begin
  Print('F' + IntToStr(n));
  Result := n;
end;

function B(v: Boolean; t: string): Boolean;
begin
  Print('B' + t);
  Result := v;
end;

procedure Three(a, b, c: Integer);
begin
  Print(IntToStr(a + b + c));
end;

var i: Integer;
begin
  i := F(1) + F(2) * F(3);
  Three(F(4), F(5), F(6));
  if B(False, '1') and B(True, '2') then Print('and');
  if B(True, '3') or B(True, '4') then Print('or');
  Print(IntToStr(i));
end.
