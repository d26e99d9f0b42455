var i, y ;
begin
end.
