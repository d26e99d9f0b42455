type
  TIntProc = procedure(x: Integer);
  TIntFunc = function(a, b: Integer): Integer;
var p: TIntProc; f: TIntFunc;

procedure Show(x: Integer);
begin
  Print('show ' + IntToStr(x));
end;

function Add(a, b: Integer): Integer;
begin
  Result := a + b;
end;

begin
  p := @Show;
  p(3);
  f := @Add;
  Print(IntToStr(f(2, 5)));

end.
