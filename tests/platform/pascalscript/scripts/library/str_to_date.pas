// The reference's StrToDate drops the first character of its text, so that no date is
// ever read ("5-3-23" is not a valid date format). Here the whole text is read.
var d: TDateTime;
begin
  d := StrToDate('15-3-23'); Print(FloatToStr(d));
  d := StrToDate('15-3-2023'); Print(FloatToStr(d));
  try
    d := StrToDate('2023-03-15');
  except
    Print(ExceptionParam);
  end;
  d := StrToDate('32-1-2023');
end.
