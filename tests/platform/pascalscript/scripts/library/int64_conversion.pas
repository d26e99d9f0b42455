begin
  Print(IntToStr(StrToInt64(' 5')) + ' ' + IntToStr(StrToInt64('-9223372036854775808')) + ' ' + IntToStr(StrToInt64('$FFFFFFFFFFFFFFFF')));
  Print(IntToStr(StrToInt64Def('9223372036854775808', 7)) + ' ' + IntToStr(StrToIntDef('99999999999', 3)));
  Print(IntToStr(StrToInt64('z')));
end.
