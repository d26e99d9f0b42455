// The reference fails with "Invalid variant type cast" on 'n=' + v (a string followed by a
// variant holding a number); here the number is written. A variant holding a number
// followed by a string that is no number fails in both.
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
