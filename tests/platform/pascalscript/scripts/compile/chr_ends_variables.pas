{ A declaration section ends before Chr, which no declaration may take. }
var Count: Integer;
  Chr: Char;
begin
end.
