// A section keyword must name something: an empty var section is refused at the next word
procedure Show;
var
begin
  Print('x');
end;

begin
  Show;
end.
