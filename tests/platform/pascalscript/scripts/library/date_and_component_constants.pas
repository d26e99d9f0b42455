var v: Variant; b: Byte; c: TComponent;
begin
  Print(IntToStr(DateDelta) + ' ' + IntToStr(SecsPerDay) + ' ' + FloatToStr(SecsPerDay));
  v := DateDelta;
  Print(IntToStr(VarType(v)));
  Print(IntToStr(DateDelta div 7));
  c := TComponent.Create(nil);
  b := c.ComponentState;
  v := c.ComponentState;
  Print(IntToStr(b) + ' ' + IntToStr(VarType(v)));
  c.Free;
end.
