var v: Variant;
begin
  v := varStrArg;
end.
