var v: Variant;
begin
  v := 0.0001; Print(v); v := 0.00001; Print(v); v := 0.000012345; Print(v); v := 0.0000099; Print(v); v := -0.00001; Print(v); v := 0.000010000000001; Print(v); v := 1.5e-5; Print(v); v:= 123456789012345.0; Print(v); v := 1234567890123456.0; Print(v); v := 0.1 + 0.2; Print(v);
end.
