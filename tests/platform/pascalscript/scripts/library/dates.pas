var d: TDateTime; y, m, dd, h, mi, s, ms: Word; ok: Boolean; i: Int64;
begin
  d := EncodeDate(2023, 3, 15);
  Print(FloatToStr(d));
  Print(DateToStr(d));
  DecodeDate(d, y, m, dd); Print(IntToStr(y) + '/' + IntToStr(m) + '/' + IntToStr(dd));
  Print(IntToStr(DayOfWeek(d)));
  d := d + EncodeTime(13, 45, 30, 250);
  DecodeTime(d, h, mi, s, ms); Print(IntToStr(h) + ':' + IntToStr(mi) + ':' + IntToStr(s) + '.' + IntToStr(ms));
  Print(FormatDateTime('dd/mm/yyyy hh:nn:ss.zzz', d));
  Print(FormatDateTime('d-m-yy h:n:s am/pm ddd dddd mmm mmmm', d));
  Print(FormatDateTime('c', d));
  Print(FormatDateTime('ddddd tt t', d));
  Print(FormatDateTime('"quoted" yyyy', d));
  Print(FormatDateTime('', d));
  ok := TryEncodeDate(2023, 2, 30, d); if not ok then Print('bad date');
  ok := TryEncodeTime(25, 0, 0, 0, d); if not ok then Print('bad time');
  ok := TryEncodeDate(2024, 2, 29, d); if ok then Print(DateToStr(d));
  i := DateTimeToUnix(EncodeDate(2000, 1, 1)); Print(IntToStr(i));
  d := UnixToDateTime(86400); Print(FloatToStr(d));
  d := -1.25; Print(FormatDateTime('dd/mm/yyyy hh:nn', d));
  d := 0; Print(DateToStr(d) + '|' + FormatDateTime('c', d) + '|' + FormatDateTime('t', 0.5));
  d := EncodeDate(2023, 12, 31) + 0.999999; Print(FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', d));
  Print(FormatDateTime('h:mm', 0.75) + ' ' + FormatDateTime('hh:mm a/p', 0.25) + ' ' + FormatDateTime('yy/mm', 45000));
  if Now > EncodeDate(2020, 1, 1) then Print('now is late enough');
  if Date <= Now then Print('date before now');
  if Time < 1 then Print('time is a fraction');
  d := EncodeDate(2023, 2, 30);
end.
