// Text routines at their edges, as a page hits them with empty or short fields
var s: string; i: Integer;
begin
  s := 'Trento';
  Delete(s, 4, 100);
  Print('[' + s + ']');
  s := 'Trento';
  Delete(s, 10, 2);
  Print('[' + s + ']');
  s := 'Trento';
  Delete(s, 0, 2);
  Print('[' + s + ']');
  s := 'ento';
  Insert('Tr', s, 0);
  Print('[' + s + ']');
  Insert('!', s, 100);
  Print('[' + s + ']');
  Print('[' + Copy('Trento', 3, -1) + '][' + Copy('Trento', -2, 3) + '][' + Copy('', 1, 1) + ']');
  Print(IntToStr(Pos('en', 'Trento Trento')) + ' ' + IntToStr(Pos('Trento', 'Tre')));
  Print('[' + Trim('') + '][' + Trim(#9' a '#13#10) + ']');
  Print(UpperCase('') + LowerCase('MiXeD 123'));
  s := '';
  for i := 1 to 3 do s := s + IntToStr(-i * 7);
  Print(s);
  Print(IntToStr(Length(StringOfChar('x', 0))) + IntToStr(Length(StringOfChar('x', -3))));
  s := 'abc';
  SetLength(s, 5);
  Print(IntToStr(Length(s)) + IntToStr(Ord(s[5])));
  SetLength(s, 2);
  Print(s);
end.
