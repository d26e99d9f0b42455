// Functions returning records: the totals of a stay
type
  TTotals = record
    Nights: Integer;
    Amount: Double;
    Label1: string;
  end;

function StayTotals(Nights: Integer; Rate: Double): TTotals;
begin
  Result.Nights := Nights;
  Result.Amount := Nights * Rate;
  if Nights > 7 then Result.Label1 := 'lungo' else Result.Label1 := 'breve';
end;

function Combine(const A, B: TTotals): TTotals;
begin
  Result.Nights := A.Nights + B.Nights;
  Result.Amount := A.Amount + B.Amount;
  Result.Label1 := A.Label1 + '+' + B.Label1;
end;

var T, U: TTotals; Stays: array[0..2] of TTotals; i: Integer;
begin
  T := StayTotals(3, 80);
  U := StayTotals(10, 65.5);
  Print(T.Label1 + ' ' + FloatToStr(T.Amount));
  T := Combine(T, U);
  Print(IntToStr(T.Nights) + ' ' + FloatToStr(T.Amount) + ' ' + T.Label1);
  for i := 0 to 2 do
  begin
    Stays[i] := StayTotals(i * 4, 50);
    Inc(Stays[i].Nights);
  end;
  for i := 0 to 2 do
    Print(IntToStr(Stays[i].Nights) + ' ' + Stays[i].Label1 + ' ' + FloatToStr(Stays[i].Amount));
  Print(StayTotals(8, 1).Label1);
end.
