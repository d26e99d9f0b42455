// A run error's row after comments; --rowcol.
var i, z: Integer;
{ block
  comment }
begin // main
  z := 0;
  (* before *)
  i := 1 div z;
end.
