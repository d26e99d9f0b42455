var ws: WideString; s: string; wc: WideChar; u: UnicodeString;
begin
  ws := 'é'; Print(IntToStr(Length(ws)));
  s := ws; Print(IntToStr(Length(s)) + s);
  wc := ws[1]; Print(IntToStr(Ord(wc)));
  ws := #$20AC; Print(IntToStr(Length(ws)) + ' ' + IntToStr(Ord(ws[1])));
  s := ws; Print(IntToStr(Length(s)) + ' ' + IntToStr(Ord(s[1])));
  u := 'abc'; Print(u);
  ws := u + 'def'; Print(ws);
  if ws = 'abcdef' then Print('wide equal');
  Print(IntToStr(Ord(#300)));
end.
