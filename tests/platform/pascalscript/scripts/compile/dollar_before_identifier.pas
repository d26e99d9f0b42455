// A $ without digits is the number 0: the name after it is one operand too many.
begin
  Print(IntToStr($G));
end.
