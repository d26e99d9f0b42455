function F: Integer;
var Result: Integer;
begin
end;
begin
end.
