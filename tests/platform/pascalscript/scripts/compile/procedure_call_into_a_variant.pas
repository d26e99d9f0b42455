// A procedure call has no value to put in a variant.
var v: Variant;

procedure Show(x: Integer);
begin
  Print('called');
end;

begin
  v := Show(1);
end.
