type TItem = record
  Name: string;
  Ord: Integer;
end;
begin
end.
