// A mismatch inside the expression comes first.
var i: Integer;
begin
  i + 'a';
end.
