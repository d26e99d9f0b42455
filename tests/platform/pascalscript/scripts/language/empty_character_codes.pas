// A # or #$ without digits is the character '?'; a $ without digits is the number 0.
var s: string; w: WideString; c: WideChar;
begin
  s := #;
  w := 'a'#'b';
  c := #$;
  Print(s + w + c);
  Print(IntToStr(Ord(w[2])) + ' ' + IntToStr(Ord(c)) + ' ' + IntToStr(Length(w)));
  Print(IntToStr($ + $1));
end.
