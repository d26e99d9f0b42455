// The reference's Move takes the item out before it checks where it goes: on a sorted list,
// or to a place past the end, the item is lost along with the error. Here nothing moves
// and nothing is lost; the errors are the same.
var l: TStringList;
begin
  l := TStringList.Create;
  l.CommaText := 'c,b,a';
  l.Sorted := True;
  try l.Move(0, 1); except Print('move sorted: ' + ExceptionParam); end;
  try l.Move(0, 0); except Print('move in place sorted: ' + ExceptionParam); end;
  try l.Move(5, 0); except Print('move from past the end: ' + ExceptionParam); end;
  Print(l.CommaText);
  l.Sorted := False;
  try l.Move(0, 3); except Print('move past the end: ' + ExceptionParam); end;
  try l.Move(3, 3); except Print('move in place past the end: ' + ExceptionParam); end;
  l.Move(0, 2); Print(l.CommaText);
end.
