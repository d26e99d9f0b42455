// A record needs a field
type
  TEmpty = record
  end;
begin
  Print('x');
end.
