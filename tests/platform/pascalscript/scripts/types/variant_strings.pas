// A string followed by a variant holding a number is a variant addition, so 'n=' + v fails
// with "Invalid variant type cast" as the string is no number; so does a variant holding a
// number followed by such a string.
var v: Variant; s: string;
begin
  v := 'hello';
  Print(IntToStr(Length(v)) + ' ' + Copy(v, 2, 2) + ' ' + UpperCase(v) + ' ' + IntToStr(Pos('l', v)));
  v := 5;
  Print(IntToStr(v));
  v := 'x';
  Print(v + 'y');
  v := 3;
  s := 'n=' + v;
  Print(s);
  s := v + 'y';
end.
