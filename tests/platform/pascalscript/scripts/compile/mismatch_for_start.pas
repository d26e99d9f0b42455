var i: Integer; s: string;
begin
  for i := -s to 3 do
    Print('never');
end.
