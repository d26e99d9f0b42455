var s: string; c: Char;
begin
  Print('[' + IntToStr(StrToInt('x')) + '][' + IntToStr(StrToInt('')) + '][' + IntToStr(StrToInt(' 12')) + '][' + IntToStr(StrToInt('12 ')) + ']');
  Print('[' + IntToStr(StrToInt('$1F')) + '][' + IntToStr(StrToInt('99999999999')) + '][' + IntToStr(StrToInt('1.5')) + '][' + IntToStr(StrToInt('-7')) + '][' + IntToStr(StrToInt('0x10')) + ']');
  Print('[' + IntToStr(StrToIntDef('x', 5)) + '][' + IntToStr(StrToInt64('123456789012')) + '][' + IntToStr(StrToInt64Def('z', -2)) + '][' + Int64ToStr(-5) + ']');
  Print('[' + IntToStr(Pos('b', 'abcb')) + '][' + IntToStr(Pos('', 'abc')) + '][' + IntToStr(Pos('x', 'abc')) + ']');
  Print('[' + Trim('  a b  ') + '][' + Trim(#9'x'#13#10) + '][' + StringOfChar('z', 3) + '][' + StringOfChar('z', -1) + ']');
  Print('[' + Padl('ab', 5) + '][' + Padr('ab', 5) + '][' + PadZ('12', 5) + '][' + Padl('abcdef', 3) + '][' + Replicate('x', 4) + ']');
  s := 'hello'; c := StrGet(s, 2); Print(c); StrSet('X', 1, s); Print(s);
  Print(UpperCase('abcé') + LowerCase('ABCÉ') + AnsiUpperCase('àbc') + AnsiLowerCase('ÀBC') + Uppercase('x'));
  Print(FloatToStr(StrToFloat('1.5')) + ' ' + FloatToStr(StrToFloat(' 2')) + ' ' + FloatToStr(StrToFloat('1e3')) + ' ' + FloatToStr(StrToFloat('.5')) + ' ' + FloatToStr(StrToFloat('-0.5')));
  Print(FloatToStr(StrToFloat('nan')) + ' ' + FloatToStr(StrToFloat('inf')));
  s := 'abc';
  c := StrGet(s, 4);
end.
