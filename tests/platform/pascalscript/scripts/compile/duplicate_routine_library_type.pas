procedure TObject;
begin
end;
begin
end.
