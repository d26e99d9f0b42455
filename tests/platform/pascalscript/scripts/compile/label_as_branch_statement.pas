// "L:" is a statement of its own: after a case label, another statement needs a semicolon
label L;
var i: Integer;
begin
  i := 1;
  case i of
    1: Print('uno');
    2: L: Print('due');
  end;
end.
