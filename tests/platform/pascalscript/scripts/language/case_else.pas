var i: Integer;
begin
  for i := 1 to 3 do
    case i of 1: Print('one'); else Print('other'); end;
  case i of 1: Print('a'); else ; end;
end.
