var i: Integer;
begin
  i.Foo;
end.
