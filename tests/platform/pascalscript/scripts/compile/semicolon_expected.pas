var i: Integer
begin
end.
