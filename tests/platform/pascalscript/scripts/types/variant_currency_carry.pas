// A Currency in a variant whose fifteen digits round up to a new power of ten shows here as
// that power of ten. The reference shows ten times the value (1000000000000000 for
// 99999999999999.9999), a wrong number that no script can want.
var v: Variant; cu: Currency;
begin
  cu := 99999999999999.9999; v := cu; Print(v);
  cu := -99999999999999.999; v := cu; Print(v);
  cu := 999999999999.9999; v := cu; Print(v);
  cu := 199999999999999.9999; v := cu; Print(v);
end.
