type TNumbers = array of Integer;
var a: TNumbers; i: Integer;

function Sum(const Values: array of Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 0 to High(Values) do
    Result := Result + Values[k];
end;

function Join(Parts: array of string): string;
var k: Integer;
begin
  Result := '';
  for k := 0 to High(Parts) do
    Result := Result + Parts[k] + '/';
end;

procedure Count(Items: array of Variant);
begin
  Print(IntToStr(Length(Items)));
end;

begin
  i := 2;
  Print(IntToStr(Sum([i, i + 1, 7])) + ' ' + IntToStr(Sum([])));
  Print(Join(['a', 'bc', 'd']));
  Count([1, 'x', 2.5]);
  a := [4, 5];
  Print(IntToStr(a[1]) + ' ' + IntToStr(Length(a)));
end.
