// City tax: float and currency rounding
var
  Nights, Guests, i: Integer;
  Rate, Tax: Double;
  C: Currency;
  Values: array[0..7] of Double;
begin
  Rate := 1.5;
  Nights := 7;
  Guests := 3;
  Tax := Rate * Nights * Guests;
  Print(FloatToStr(Tax));
  Print(FloatToStr(Tax * 1.1));
  Values[0] := 2.5; Values[1] := 3.5; Values[2] := -2.5; Values[3] := 0.125;
  Values[4] := 1.005; Values[5] := 2.675; Values[6] := -0.5; Values[7] := 1e10 / 3;
  for i := 0 to 7 do
    Print(FloatToStr(Values[i]) + ' r=' + IntToStr(Round(Values[i])) + ' t=' + IntToStr(Trunc(Values[i])));
  C := 10 / 3;
  Print(FloatToStr(C));
  C := C * 3;
  Print(FloatToStr(C));
  Print(FloatToStr(Int(-7.9)) + ' ' + FloatToStr(Frac(7.25)));
  Print(IntToStr(7 div 2) + ' ' + IntToStr(-7 div 2) + ' ' + IntToStr(-7 mod 3));
  Print(FloatToStr(7 / 2));
      Print(FloatToStr(Sqrt(2)));
  Print(FloatToStr(0.1 + 0.2));
end.
