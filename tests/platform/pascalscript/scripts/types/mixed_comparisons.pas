// An integer compared with a float or a currency: only an Integer against a Single, Double
// or Extended is worked out; every other integer, and any integer against a Currency, fails
// when it runs with "Type Mismatch", once both operands are worked out. A float or currency
// on the left compares with any integer.
var b: Byte; si: ShortInt; w: Word; sm: SmallInt; i: Integer; c: Cardinal; i64: Int64;
    s: Single; d: Double; e: Extended; cu: Currency;

function Traced(value: Double): Double;
begin
  Print('  operand ' + FloatToStr(value));
  Result := value;
end;

procedure Check(const name: string; outcome: Boolean);
begin
  if outcome then Print(name + ' true') else Print(name + ' false');
end;

begin
  b := 3; si := 3; w := 3; sm := 3; i := 3; c := 3; i64 := 3;
  s := 2.5; d := 2.5; e := 2.5; cu := 3;
  try Check('integer > single', i > s); except Print('integer > single: ' + ExceptionParam); end;
  try Check('integer <= double', i <= d); except Print('integer <= double: ' + ExceptionParam); end;
  try Check('integer <> extended', i <> e); except Print('integer <> extended: ' + ExceptionParam); end;
  try Check('integer = currency', i = cu); except Print('integer = currency: ' + ExceptionParam); end;
  try Check('byte > double', b > d); except Print('byte > double: ' + ExceptionParam); end;
  try Check('shortint < single', si < s); except Print('shortint < single: ' + ExceptionParam); end;
  try Check('word >= extended', w >= e); except Print('word >= extended: ' + ExceptionParam); end;
  try Check('smallint = double', sm = d); except Print('smallint = double: ' + ExceptionParam); end;
  try Check('cardinal <> double', c <> d); except Print('cardinal <> double: ' + ExceptionParam); end;
  try Check('int64 < double', i64 < d); except Print('int64 < double: ' + ExceptionParam); end;
  try Check('byte = currency', b = cu); except Print('byte = currency: ' + ExceptionParam); end;
  try Check('byte = 1.5', b = 1.5); except Print('byte = 1.5: ' + ExceptionParam); end;
  try Check('byte < traced', b < Traced(7)); except Print('byte < traced: ' + ExceptionParam); end;
  Check('double > byte', d > b);
  Check('currency = int64', cu = i64);
  Check('single < cardinal', s < c);
  Check('200 > double', 200 > d);
  if w > d then Print('word');
end.
