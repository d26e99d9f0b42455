var d: TDateTime;
begin
  d := EncodeTime(25, 0, 0, 0);
end.
