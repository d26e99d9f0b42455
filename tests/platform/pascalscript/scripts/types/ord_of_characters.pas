// Ord of a character or Boolean is the value itself as the reference engine compiles it:
// an integer where integers are worked out, but a variant takes the character or Boolean,
// and a character into a float or Currency fails when it runs, as does a character negated or
// inverted into a variant. A constant is a number.
var c: Char; w: WideChar; b: Boolean; i: Integer; i64: Int64; d: Double; cu: Currency; v: Variant; s: string;

procedure TakeVariant(x: Variant);
begin
  Print(x);
end;

procedure TakeDouble(x: Double);
begin
  Print('double parameter');
end;

begin
  c := 'A'; w := 'B'; b := True; s := 'xyz';
  i := Ord(c); Print('integer ' + IntToStr(i));
  i64 := Ord(w); Print('int64 ' + IntToStr(i64));
  Print('in an operation ' + IntToStr(Ord(c) + Ord(c)));
  if Ord(c) = 65 then Print('compared');
  v := Ord(c); Print(v);
  v := (Ord(w)); Print(v);
  v := Ord(s[1]); Print(v);
  v := Ord(Chr(67)); Print(v);
  v := Ord(Chr(i + 2)); Print(v);
  v := Ord(b); Print(v);
  v := Ord(b = False); Print(v);
  v := Ord('A'); Print(v);
  v := Ord(c) + 1; Print(v);
  TakeVariant(Ord(c));
  d := Ord(b); Print('boolean into a double ' + FloatToStr(d));
  d := Ord('A'); Print('constant into a double ' + FloatToStr(d));
  try d := Ord(c); except Print('into a double: ' + ExceptionParam); end;
  try cu := Ord(w); except Print('into a currency: ' + ExceptionParam); end;
  try d := Ord(c) * 1.5; except Print('in a float operation: ' + ExceptionParam); end;
  try TakeDouble(Ord(c)); except Print('double parameter: ' + ExceptionParam); end;
  try Print(FloatToStr(Ord(s[2]))); except Print('library parameter: ' + ExceptionParam); end;
  v := not Ord(b); Print(v);
  v := -Ord(b); Print(v);
  try v := -Ord(c); except Print('negated into a variant: ' + ExceptionToString(ExceptionType, ExceptionParam)); end;
  try v := not Ord(w); except Print('inverted into a variant: ' + ExceptionToString(ExceptionType, ExceptionParam)); end;
  try d := -Ord(c); except Print('negated into a double: ' + ExceptionParam); end;
  d := Ord(c);
  Print('not reached');
end.
