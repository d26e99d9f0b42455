var i: Integer;
begin
  case i 1: Print('x'); end;
end.
