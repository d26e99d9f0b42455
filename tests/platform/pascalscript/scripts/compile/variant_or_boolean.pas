var b: Boolean; v: Variant;
begin
  v := True;
  b := v or b;
end.
