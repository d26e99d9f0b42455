// Exchange and Move report the first index out of bounds. The reference's Move drops the line
// when only the new index is out of bounds; here the list stays as it was.
var sl: TStringList; procedure T(const w: string; a, b: Integer); begin sl.CommaText := 'a,b,c'; try if w = 'x' then sl.Exchange(a, b) else sl.Move(a, b); Print(w + ' ' + IntToStr(a) + ',' + IntToStr(b) + ' ok ' + sl.CommaText); except Print(w + ' ' + IntToStr(a) + ',' + IntToStr(b) + ': ' + ExceptionParam + ' ' + sl.CommaText); end; end; begin sl := TStringList.Create;
  T('x', 3,-1); T('m', 3,-1);
  T('x', -1,1); T('m', -1,1);
  T('x', 0,-1); T('m', 0,-1);
  T('x', 5,0); T('m', 5,0);
  T('x', 0,5); T('m', 0,5);
  T('x', -1,-2); T('m', -1,-2);
  T('x', 3,3); T('m', 3,3);
  T('x', 1,1); T('m', 1,1);
  T('x', 0,3); T('m', 0,3);
  T('x', 0,4); T('m', 0,4);
  T('x', 3,0); T('m', 3,0);
  T('x', 2,3); T('m', 2,3);
  T('x', -1,-1); T('m', -1,-1);
  T('x', 1,-1); T('m', 1,-1);
  T('x', 2,0); T('m', 2,0);
  T('x', 0,2); T('m', 0,2);
end.
