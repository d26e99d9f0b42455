var i: Integer; s: string;
begin
  s := 'a';
  i := 1 + s + 2;
end.
