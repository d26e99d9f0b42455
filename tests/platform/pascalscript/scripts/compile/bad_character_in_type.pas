// The reader's message comes first, then what the declaration wanted there.
var i: ?Integer;
begin
end.
