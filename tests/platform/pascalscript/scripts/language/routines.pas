var g: Integer;

procedure Swap(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;

function Twice(const x: Integer): Integer;
begin
  Result := x * 2;
end;

procedure SetOut(out v: string);
begin
  v := 'set';
end;

function Fact(n: Integer): Int64;
begin
  if n <= 1 then
    Result := 1
  else
    Result := n * Fact(n - 1);
end;

procedure Later; forward;

procedure Early;
begin
  Print('early calls later');
  Later;
end;

procedure Later;
begin
  Print('later');
end;

function NoResult: Integer;
begin
end;

function EarlyExit(n: Integer): string;
begin
  Result := 'start';
  if n > 0 then Exit;
  Result := 'end';
end;

var a, b: Integer; s: string;
begin
  a := 1; b := 2;
  Swap(a, b);
  Print(IntToStr(a) + ' ' + IntToStr(b));
  Print(IntToStr(Twice(21)));
  SetOut(s);
  Print(s);
  Print(IntToStr(Fact(20)));
  Early;
  Print(IntToStr(NoResult));
  Print(EarlyExit(1) + ' ' + EarlyExit(0));
  g := 7;
  Print(IntToStr(g));
end.
