// Ord and Chr are read as no value at all.
const C = 6 div Ord(Low(Byte));
begin
end.
