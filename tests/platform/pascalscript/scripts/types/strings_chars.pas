var s, t: string; c, d: Char; i: Integer;
begin
  s := 'abc';
  c := s[2]; Print(c);
  s[1] := 'X'; Print(s);
  t := s; t[2] := 'Y'; Print(s + ' ' + t);
  c := 'q'; d := 'r';
  s := c + d; Print(s);
  s := c + 'bc'; Print(s);
  s := 'it''s'; Print(s + ' ' + IntToStr(Length(s)));
  s := 'a'#9'b'#$41; Print(s + ' ' + IntToStr(Length(s)));
  Print(IntToStr(Ord('A')) + ' ' + Chr(66) + ' ' + IntToStr(Ord(c)));
  Print(IntToStr(Length('é')));
  s := '';
  for i := 1 to 5 do s := s + IntToStr(i);
  Print(s);
  s := 'x';
  s := s + s + s; Print(s);
  if 'abc' = s then Print('eq') else Print('ne');
  s := 'abc';
  if s < 'abd' then Print('less');
  if s > 'ABC' then Print('case sensitive');
  if c = 'q' then Print('char eq');
  i := Ord(c) + 1; Print(IntToStr(i));

  s := 'hello';
  Print(Copy(s, 2, 3) + '|' + Copy(s, 0, 2) + '|' + Copy(s, 4, 100) + '|' + Copy(s, 9, 1) + '|');
  Delete(s, 2, 2); Print(s);
  Insert('XY', s, 2); Print(s);
  Insert('!', s, 100); Print(s);
  SetLength(s, 3); Print(s + IntToStr(Length(s)));
  Print(IntToStr(High(s)) + ' ' + IntToStr(Low(s)));
end.
