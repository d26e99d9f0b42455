// "Result" is never free, not even for a global.
var Result: Integer;
begin
end.
