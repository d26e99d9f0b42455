// Bill with currency amounts and a tourist tax cap
var
  Night, Tax, Bill, Discount: Currency;
  Nights: Integer;
  D: Double;
begin
  Night := 79.90;
  Nights := 12;
  Bill := Night * Nights;
  Print(FloatToStr(Bill));
  if Nights > 10 then Tax := 1.5 * 10 else Tax := 1.5 * Nights;
  Print(FloatToStr(Tax));
  Discount := Bill * 0.075;
  Print(FloatToStr(Discount));
  Bill := Bill - Discount + Tax;
  Print(FloatToStr(Bill));
  D := Bill;
  Print(FloatToStr(D / 3));
  Bill := 0.1;
  Bill := Bill + 0.2;
  if Bill = 0.3 then Print('esatto') else Print('inesatto');
  Print(IntToStr(Round(Bill * 10)));
  Print(IntToStr(Trunc(Night)));
end.
