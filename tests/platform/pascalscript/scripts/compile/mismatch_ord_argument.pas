var s: string;
begin
  s := Copy('abc', Ord(True), 1) + 'x';
end.
