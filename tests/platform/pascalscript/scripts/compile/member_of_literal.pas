var s: string;
begin
  s := 'ab' .
end.
