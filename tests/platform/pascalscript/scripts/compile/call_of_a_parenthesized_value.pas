var s: string;
begin
  s := (s)(2);
end.
