var i, i: Integer;
begin
end.
