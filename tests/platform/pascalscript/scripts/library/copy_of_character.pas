// Copy of a character (a Char or WideChar variable, a one-letter constant, Chr) yields one
// character: the character itself, or #0 where nothing is copied. Copy of a string does not.
var ch: Char; w: WideChar; s: string; ws: WideString; i, n, rounds: Integer;
begin
  ch := 'x';
  for i := -1 to 3 do
    for n := -1 to 2 do
    begin
      s := Copy(ch, i, n);
      Print(IntToStr(i) + ',' + IntToStr(n) + ': ' + IntToStr(Length(s)) + ' #' + IntToStr(Ord(s[1])));
    end;
  w := 'y';
  ws := Copy(w, 2, 1);
  Print('widechar ' + IntToStr(Length(ws)) + ' #' + IntToStr(Ord(ws[1])));
  Print('constant ' + IntToStr(Length(Copy('q', 2, 1))) + ', chr ' + IntToStr(Length(Copy(Chr(65), 0, 0))));
  Print('string ' + IntToStr(Length(Copy(ch + '', 2, 1))));
  if Copy(ch, 3, 0) = '' then Print('empty') else Print('not empty');
  s := Copy(ch, 2, 1) + 'b';
  Print('joined ' + IntToStr(Length(s)));
  // A loop that ends once the copied text is empty never ends on a character.
  rounds := 0;
  s := 'abc';
  while (Length(s) > 0) and (rounds < 5) do
  begin
    ch := s[1];
    s := Copy(ch, 2, 1);
    rounds := rounds + 1;
  end;
  Print('rounds ' + IntToStr(rounds));
end.
