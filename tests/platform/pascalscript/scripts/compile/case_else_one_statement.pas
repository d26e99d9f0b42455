var i: Integer;
begin
  i := 2;
  case i of 1: Print('a'); else Print('b'); Print('c'); end;
end.
