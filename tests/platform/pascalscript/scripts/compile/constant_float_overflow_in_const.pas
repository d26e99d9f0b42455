const Huge = 1e4932 + 1e4932;
begin
end.
