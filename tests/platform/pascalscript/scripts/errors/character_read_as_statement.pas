// A character of a string read for nothing is a statement, checked when it runs.
var s: string; w: WideString;
begin
  s := 'ab';
  w := s;
  s[2];
  (s)[1];
  w[2];
  w[3];
end.
