type T = record x: Integer; x: string; end;
begin
end.
