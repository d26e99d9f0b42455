// args: --rowcol --call Validate
// A validation handler reading a field the main block would have set
var Field: string;

function CheckNumber(const S: string): Integer;
begin
  Result := StrToInt(S);
end;

procedure Validate;
var n: Integer;
begin
  n := CheckNumber(Field);
  Print('numero ' + IntToStr(n));
end;

begin
  Field := '12b';
end.
