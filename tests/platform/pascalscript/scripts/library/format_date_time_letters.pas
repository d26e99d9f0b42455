// Letters that name no part of a date stand for themselves in capitals; a lone 'a' is refused.
var dt: TDateTime;

procedure Show(const pattern: string);
begin
  try
    Print(pattern + ' [' + FormatDateTime(pattern, dt) + ']');
  except
    Print(pattern + ' ' + ExceptionParam);
  end;
end;

begin
  dt := EncodeDate(2023, 3, 5) + EncodeTime(14, 7, 9, 45);
  Show('b x bb xyz');
  Show('x''y''z "q"r');
  Show('z zz zzz zzzz');
  Show('ttt');
  Show('ttttt');
  Show('cc');
  Show('f');
  Show('ff d');
  Show('ampmx am/pmx A/Px');
  Show('a');
  Show('aa');
  Show('hh am');
  dt := EncodeDate(2023, 3, 5);
  Show('f');
  Show('c');
end.
