var c: Currency; v: Variant;
begin
  c := 6.1; v := c; Print(v);
  c := -0.0001; v := c; Print(v);
  c := 922337203685477.5807; v := c; Print(v);
  c := -922337203685477.5807; v := c; Print(v);
  c := 100; v := c; Print(v);
  c := 0; v := c; Print(v);
  c := 62.2005; v := c; Print(v);
  v := c * 2; Print(v);
  v := c / 3; Print(v);
  v := c + 1.5; Print(v);
end.
