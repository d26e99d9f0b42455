// Labels and goto: back and forward in a routine, into a block or an if part not run, from
// one case branch to another, inside a loop body or a try part; a label set twice is reached
// at its last place.
label Again, Skip, Even, Three, Fill, Twice;
var
  i, n: Integer;
  Rooms: TStringList;

function FirstFree(const Busy: string; var Tries: Integer): Integer;
label Next, Found;
begin
  Result := 0;
  Tries := 0;
Next:
  Inc(Result);
  Inc(Tries);
  if Result > Length(Busy) then goto Found;
  if Busy[Result] = 'x' then goto Next;
Found:
end;

begin
  i := 0;
Again:
  i := i + 1;
  if i < 3 then goto Again;
  Print('giri ' + IntToStr(i));
  goto Skip;
  Print('mai');
  if i = 99 then
  begin
    Print('nemmeno');
  Skip:
    Print('dentro un ramo non preso');
  end
  else
    Print('ramo else');
  for i := 1 to 4 do
  begin
    if i mod 2 = 1 then goto Even;
    Print('pari ' + IntToStr(i));
  Even:
  end;
  i := 2;
  case i of
    1: begin Print('uno'); goto Three; end;
    2: begin Print('due'); goto Three; Print('mai'); end;
    3: begin
       Three:
         Print('tre, da un altro ramo');
       end;
  end;
  Rooms := TStringList.Create;
  try
    n := 0;
  Fill:
    Rooms.Add(IntToStr(100 + n));
    Inc(n);
    if n < 3 then goto Fill;
    Print(Rooms.CommaText);
  finally
    Rooms.Free;
  end;
  Print('libera ' + IntToStr(FirstFree('xx-x', n)) + ' dopo ' + IntToStr(n));
  Print('libera ' + IntToStr(FirstFree('xxx', n)) + ' dopo ' + IntToStr(n));
  n := 0;
Twice:
  n := n + 1;
  if n = 1 then goto Twice;
Twice:
  n := n + 10;
  if n < 30 then goto Twice;
  Print('due volte ' + IntToStr(n));
end.
