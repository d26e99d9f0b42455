// Presences per month with a typed array and integer averages
type
  TMonthly = array[1..12] of Integer;

procedure Fill(var M: TMonthly; Seed: Integer);
var i: Integer;
begin
  for i := 1 to 12 do
    M[i] := (Seed * i * 17) mod 97;
end;

function Average(const M: TMonthly): Double;
var i, S: Integer;
begin
  S := 0;
  for i := 1 to 12 do S := S + M[i];
  Result := S / 12;
end;

procedure MinMax(const M: TMonthly; out Lo, Hi: Integer);
var i: Integer;
begin
  Lo := M[1];
  Hi := M[1];
  for i := 2 to 12 do
  begin
    if M[i] < Lo then Lo := M[i];
    if M[i] > Hi then Hi := M[i];
  end;
end;

var A, B: TMonthly; Lo, Hi, i: Integer; Line: string;
begin
  Fill(A, 3);
  B := A;
  B[6] := 1000;
  MinMax(A, Lo, Hi);
  Print(IntToStr(Lo) + '..' + IntToStr(Hi));
  MinMax(B, Lo, Hi);
  Print(IntToStr(Lo) + '..' + IntToStr(Hi));
  Print(FloatToStr(Average(A)));
  Print(IntToStr(Round(Average(B))));
  Line := '';
  for i := 1 to 12 do
    if A[i] > Average(A) then Line := Line + IntToStr(i) + ' ';
  Print(Trim(Line));
end.
