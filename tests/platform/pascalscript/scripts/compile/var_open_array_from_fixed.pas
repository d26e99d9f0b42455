var a: array[0..2] of Integer;
procedure Fill(var v: array of Integer); begin v[0] := 9; end;
begin
  Fill(a);
end.
