const Nothing = 0.0;
var d: Double;
begin
  d := Nothing / 0;
end.
