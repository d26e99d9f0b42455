// A uses clause wants a name.
uses 1;
begin
end.
