// A parameter may not take its routine's name; the name is refused before its type is read.
procedure Scale(Scale: TUnknown);
begin
end;
begin
end.
