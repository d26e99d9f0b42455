// Dates past 31/12/9999 stay there and dates before 1/1/1 are 0/0/0; the time and the day of
// the week are still worked out
var y, m, d, h, n, s, ms: Word; procedure Show(v: Double); begin DecodeDate(v, y, m, d); DecodeTime(v, h, n, s, ms); Print(FloatToStr(v) + ': ' + IntToStr(y) + '/' + IntToStr(m) + '/' + IntToStr(d) + ' ' + IntToStr(h) + ':' + IntToStr(n) + ':' + IntToStr(s) + '.' + IntToStr(ms) + ' dow ' + IntToStr(DayOfWeek(v)) + ' ' + FormatDateTime('yyyy-mm-dd hh:nn:ss dddd', v) + ' ' + DateToStr(v)); end; begin
  Show(2958465);
  Show(2958465.5);
  Show(2958466);
  Show(2958466.25);
  Show(2983721.8);
  Show(3000001);
  Show(1e9);
  Show(-693593);
  Show(-693593.5);
  Show(-693594);
  Show(-693594.5);
  Show(-693595.25);
  Show(-3000001);
  Show(-1e9);
end.
