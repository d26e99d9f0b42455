// A variant after a typed operand other than an Integer takes that operand's kind of type
// (Int64, Double, Currency, String, OleStr) before the comparison. A Currency reads a float
// after it as a Currency; two constants are compared when compiled. Between variants a Boolean
// meets text as its name and an integer before it as a Boolean; else True is -1.
var i: Integer; c: Cardinal; i64: Int64; d: Double; sg: Single; cu, cu3: Currency; b: Byte;
  s: string; ws: WideString; ch: Char; bo2: Boolean; v, w, a: Variant;
procedure Check(const what: string; r: Boolean);
begin if r then Print(what + ' T') else Print(what + ' F'); end;
begin
  v := Null; w := True; c := 4294967295; bo2 := True;
  Check('i<null', i < v);
  try Check('i64<null', i64 < v); except Print('i64<null ' + ExceptionParam); end;
  try Check('d<null', d < v); except Print('d<null ' + ExceptionParam); end;
  try Check('cu<null', cu < v); except Print('cu<null ' + ExceptionParam); end;
  try Check('ch<null', ch < v); except Print('ch<null ' + ExceptionParam); end;
  try Check('ws<null', ws < v); except Print('ws<null ' + ExceptionParam); end;
  try Check('b<null', b < v); except Print('b<null ' + ExceptionParam); end;
  a := -1; Check('c=-1', c = a); c := 0; Check('c>=True', c >= w);
  Check('bo=True', bo2 = w); a := 1; Check('bo=1', bo2 = a);
  s := ''; Check('s=True', s = w);
  sg := 0.1; d := 0.1; cu := 0.1; cu3 := 0.0002;
  Check('cu>=sg', cu >= sg); Check('cu=d', cu = d); Check('sg=cu', sg = cu); Check('cu3=0.00015', cu3 = 0.00015);
  Check('3000000000<=1.513', 3000000000 <= 1.513); Check('Ord<1.5', Ord('A') < 1.5);
  c := 3000000000;
  try Check('c<=1.5', c <= 1.5); except Print('c<=1.5 ' + ExceptionParam); end;
  a := 1; Check('1=True', a = w); Check('1<True', a < w); Check('True<1', w < a);
  a := 1.5; Check('1.5=True', a = w); Check('True<1.5', w < a);
  a := '1'; Check('''1''<True', a < w); a := 'a'; Check('True<''a''', w < a);
  a := False; Check('False<True', a < w); a := -1; w := False; Check('-1<False', a < w);
end.
