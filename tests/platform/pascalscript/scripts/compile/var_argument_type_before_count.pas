// A variable of another type for a var parameter is refused where the call ends, before the
// number of arguments is looked at.
procedure Swap(var a: Integer; var b: string);
begin
end;

var s: string;
begin
  Swap(s);
end.
