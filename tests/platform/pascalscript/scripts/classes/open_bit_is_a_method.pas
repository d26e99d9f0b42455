// OpenBit is a method: called on nil it is a null pointer, where a property is a failed call.
var b: TBits;
begin
  Print('before');
  Print(IntToStr(b.OpenBit));
end.
