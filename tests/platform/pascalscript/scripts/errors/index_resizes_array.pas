// An index whose computation empties the array or the string being indexed: the reference
// fails where no except block can catch it. Here the index is computed first and the
// emptied array or string is then out of range, an error like any other.
var a: array of Integer; s: string;
function Shrink: Integer;
begin
  SetLength(a, 0);
  s := '';
  Result := 0;
end;
begin
  SetLength(a, 3);
  s := 'abc';
  try Print(IntToStr(a[Shrink])); except Print(ExceptionToString(ExceptionType, ExceptionParam)); end;
  SetLength(a, 3);
  try a[Shrink] := 5; except Print(ExceptionToString(ExceptionType, ExceptionParam)); end;
  s := 'abc';
  try Print(s[Shrink + 1]); except Print(ExceptionToString(ExceptionType, ExceptionParam)); end;
end.
