// Trim and the padding functions given a character (a Char or WideChar variable, a string's
// character, a one-letter constant, Chr) yield one character: the first of what they work
// out, #0 when that is empty. Given a string they do not; their result is a string.
var ch: Char; w: WideChar; s: string; v: Variant;

procedure Show(name, text: string);
begin
  Print(name + ': ' + IntToStr(Length(text)) + ' #' + IntToStr(Ord(text[1])));
end;

begin
  ch := ' ';
  Show('trim blank', Trim(ch));
  ch := #9;
  Show('trim tab', Trim(ch));
  ch := 'x';
  Show('trim letter', Trim(ch));
  w := ' ';
  Show('trim widechar', Trim(w));
  s := ' a';
  Show('trim of s[1]', Trim(s[1]));
  Show('trim constant', Trim(' '));
  Show('trim chr', Trim(Chr(32)));
  Show('padl', Padl(ch, 3));
  Show('padr', Padr(ch, 3));
  Show('padz', PadZ(ch, 3));
  Show('padl widechar', Padl(w, 3));
  Show('padl of a string', Padl(ch + '', 3));
  Show('padl of trim', Padl(Trim(' '), 3));
  Show('copy of trim', Copy(Trim(' '), 1, 5));
  Show('joined', Padl(ch, 3) + 'a');
  v := Padl(ch, 3);
  Show('through a variant', v);
  ch := ' ';
  if Trim(ch) = '' then Print('empty') else Print('not empty');
  if Padl(ch, 3) = ' ' then Print('one blank') else Print('padded');
  // Trimming the #0 once more leaves nothing: the second Trim has a string.
  s := Trim(Trim(ch));
  Print('twice ' + IntToStr(Length(s)));
end.
