// Open array and dynamic array parameters
function SumOf(const Values: array of Integer): Integer;
var i: Integer;
begin
  Result := 0;
  for i := Low(Values) to High(Values) do
    Result := Result + Values[i];
end;

function JoinTexts(const Parts: array of string; const Sep: string): string;
var i: Integer;
begin
  Result := '';
  for i := 0 to High(Parts) do
  begin
    if i > 0 then Result := Result + Sep;
    Result := Result + Parts[i];
  end;
end;

procedure Sort(var A: array of Integer);
var i, j, t: Integer;
begin
  for i := 0 to High(A) - 1 do
    for j := i + 1 to High(A) do
      if A[j] < A[i] then
      begin
        t := A[i]; A[i] := A[j]; A[j] := t;
      end;
end;

var
  D: array of Integer;
  i: Integer;
  s: string;
begin
  Print(IntToStr(SumOf([1, 2, 3, 4])));
  Print(IntToStr(SumOf([])));
  Print(JoinTexts(['Trento', 'Rovereto', 'Riva'], ', '));
  SetLength(D, 6);
  for i := 0 to 5 do D[i] := (i * 7) mod 6;
  Sort(D);
  s := '';
  for i := 0 to High(D) do s := s + IntToStr(D[i]);
  Print(s);
  SetLength(D, 3);
  Print(IntToStr(Length(D)) + ' ' + IntToStr(D[2]));
  D := nil;
  Print(IntToStr(Length(D)));
end.
