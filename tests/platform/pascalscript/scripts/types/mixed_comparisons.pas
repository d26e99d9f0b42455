// The reference fails at run time with "Type Mismatch" when a Byte, Word, ShortInt,
// SmallInt, Cardinal or Int64 is compared with a float or a currency (an Integer works).
// Here every integer compares with every float.
var b: Byte; w: Word; c: Cardinal; i64: Int64; i: Integer; f: Double; cu: Currency;
begin
  b := 3; w := 3; c := 3; i64 := 3; i := 3; f := 2.5; cu := 3;
  if i > f then Print('integer');
  if b > f then Print('byte');
  if w > f then Print('word');
  if c > f then Print('cardinal');
  if i64 > f then Print('int64');
  if b = cu then Print('currency');
end.
