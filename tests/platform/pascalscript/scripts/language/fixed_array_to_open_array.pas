var a: array[0..2] of Integer; b: array[1..2] of string;
procedure Show(const v: array of string); var i: Integer; begin for i := 0 to High(v) do Print(v[i]); end;
function Sum(v: array of Integer): Integer;
var i: Integer;
begin
  Result := 0; a[0] := 100;
  for i := 0 to High(v) do Result := Result + v[i];
  v[0] := 50;
end;
begin
  a[0] := 1; a[1] := 2; a[2] := 3;
  Print(IntToStr(Sum(a)));
  Print(IntToStr(a[0]));
  b[1] := 'x'; b[2] := 'y';
  Show(b);
end.
