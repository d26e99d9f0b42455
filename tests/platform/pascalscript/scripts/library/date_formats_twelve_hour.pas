// An AM/PM marker makes the hours of its own pattern run from 1 to 12; the formats that c, t
// and tt stand for keep the 24-hour clock.
var d: TDateTime;
begin
  d := EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 7, 250);
  Print(FormatDateTime('c am/pm', d));
  Print(FormatDateTime('t tt a/p hh', d));
  Print(FormatDateTime('ampm hh', d));
  Print(FormatDateTime('hh c', d));
  d := EncodeDate(2024, 2, 29) + EncodeTime(0, 5, 7, 250);
  Print(FormatDateTime('h am/pm c', d));
end.
