// A constant's value names constants only: a call of High, Low or SizeOf is refused at
// its name, without the name.
const L = Low(Byte);
begin
end.
