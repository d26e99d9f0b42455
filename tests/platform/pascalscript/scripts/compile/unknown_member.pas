var sl: TStringList;
begin
  sl.Foo;
end.
