var i: Foo;
begin
end.
