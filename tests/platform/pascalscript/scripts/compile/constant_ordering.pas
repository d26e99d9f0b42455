var s: string;
begin
  s := 'b';
  if s < 'c' then Print('variable against constant');
  if 'a' < 'b' then Print('two constants');
end.
