// A character no token starts with ends the declarations with the reader's message alone.
var i: Integer;
}
begin
end.
