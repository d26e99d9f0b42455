function Escape(const s: string): string;
var i: Integer; c: Char;
begin
  Result := '';
  for i := 1 to Length(s) do
  begin
    c := s[i];
    case c of
      '<': Result := Result + '&lt;';
      '>': Result := Result + '&gt;';
      '&': Result := Result + '&amp;';
      '"': Result := Result + '&quot;';
    else
      Result := Result + c;
    end;
  end;
end;

function Replace(const s, what, by: string): string;
var p: Integer; rest: string;
begin
  Result := '';
  rest := s;
  p := Pos(what, rest);
  while p > 0 do
  begin
    Result := Result + Copy(rest, 1, p - 1) + by;
    Delete(rest, 1, p + Length(what) - 1);
    p := Pos(what, rest);
  end;
  Result := Result + rest;
end;

var s: string; i: Integer; n: Int64;
begin
  Print(Escape('<a href="x">Tom & Jerry</a>'));
  Print(Replace('a, b, c', ', ', ';'));
  s := '';
  for i := 1 to 10 do
    s := s + Chr(Ord('a') + i - 1);
  Print(s + ' ' + UpperCase(s) + ' ' + IntToStr(Length(s)));
  n := 1;
  for i := 1 to 15 do n := n * i;
  Print(IntToStr(n));
  Print(Trim('  ' + IntToStr(StrToIntDef('  42', 0)) + '  ') + '|');
  if (Length(s) > 5) and (s[1] = 'a') or False then Print('condition');
end.
