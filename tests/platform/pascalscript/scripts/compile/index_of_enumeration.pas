type TKind = (kSingle, kDouble);
var a: array[0..1] of Integer; k: TKind;
begin
  k := kDouble;
  a[k] := 1;
end.
