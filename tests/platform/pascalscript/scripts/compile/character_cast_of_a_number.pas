// A number is not cast to a character: refused at the closing parenthesis.
var c: Char; i: Integer;
begin
  i := 65;
  c := Char(i);
end.
