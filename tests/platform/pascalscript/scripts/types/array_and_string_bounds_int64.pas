// The bounds of arrays and strings are Int64 values: shifts, products and variants show it
var fa: array[0..4] of Integer; fb: array[1..3] of string; da: array of Integer; s, e: string; v: Variant; i: Integer; c: Cardinal; b: Byte;
begin
  SetLength(da, 3); s := 'abc'; i := 4; c := 5; b := 2;
  v := High(fa); Print(IntToStr(VarType(v)));
  v := Low(fa); Print(IntToStr(VarType(v)));
  v := High(fb); Print(IntToStr(VarType(v)));
  v := High(da); Print(IntToStr(VarType(v)));
  v := Low(da); Print(IntToStr(VarType(v)));
  v := High(s); Print(IntToStr(VarType(v)));
  v := Low(s); Print(IntToStr(VarType(v)));
  v := High(e); Print(IntToStr(VarType(v)) + ' ' + IntToStr(v));
  v := High(fa) + 1; Print(IntToStr(VarType(v)));
  v := i + High(fa); Print(IntToStr(VarType(v)));
  v := c + High(fa); Print(IntToStr(VarType(v)));
  v := b * High(fa); Print(IntToStr(VarType(v)));
  Print(IntToStr(High(fa) shl 62));
  Print(IntToStr(High(fa) shl 29));
  Print(IntToStr(High(fb) shl 63));
  Print(IntToStr(High(da) shl 63));
  Print(IntToStr(Low(fa) - 1 shl 63));
  Print(IntToStr(High(fa) * 2147483647));
  Print(IntToStr(High(s) * 2147483647));
  Print(IntToStr(i * High(fa) * 2147483647));
  Print(IntToStr(21809 or $7F - High(fa) shl -3));
  if High(da) > i then Print('>') else Print('<=');
  for i := Low(fa) to High(fa) do fa[i] := i * High(fa);
  Print(IntToStr(fa[High(fa)]));
  case 4 of Low(fa)..High(fa) - 1: Print('a'); High(fa): Print('b'); end;
  i := High(da) - 5; Print(IntToStr(i));
  c := High(fa) - 5; Print(IntToStr(c));
  Print(IntToStr(High(fa) div 3) + ' ' + IntToStr(High(fa) mod -3) + ' ' + IntToStr(-High(fa)));
  v := High(fa) / 3; Print(v);
  v := High(fa) xor 1; Print(IntToStr(VarType(v)));
end.
