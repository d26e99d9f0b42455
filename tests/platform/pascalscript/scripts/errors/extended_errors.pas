var i: Integer; e, ez: Extended; d: Double; s: Single; c: Currency;
procedure Show; begin Print('[' + ExceptionParam + '] ' + ExceptionToString(ExceptionType, ExceptionParam)); end;
begin
  ez := 0;
  try e := 1; e := e / ez; except Show; end;
  try e := 0; e := e / ez; except Show; end;
  try e := 1e4000; e := e - -e * 1e1000; except Show; end;
  try c := 1; c := c / ez; except Show; end;
  try e := -1; e := Sqrt(e); except Show; end;
  try e := 1e4000; i := Round(e); except Show; end;
  try e := 1e4000; i := Trunc(e); except Show; end;
  e := 1e-4000; d := e; Print(FloatToStr(d));
  e := 1e4000; e := e * e;
end.
