type TStringList = Integer;
begin
end.
