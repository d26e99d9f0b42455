// A chain of variants fails at the next statement when its last step fails.
var v, w: Variant;
begin
  v := 1;
  w := 0;
  v := v * 2 div w;
  Print('not reached');
end.
