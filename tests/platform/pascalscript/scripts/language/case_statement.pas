var i: Integer; s: string; c: Char;

procedure Classify(n: Integer);
begin
  case n of
    0: Print('zero');
    1, 2, 3: Print('small');
    4..9: Print('digit');
    10, 20..29, 30: Print('tens');
  else
    Print('other ' + IntToStr(n));
  end;
end;

begin
  for i := 0 to 5 do Classify(i);
  Classify(25);
  Classify(-1);
  s := 'beta';
  case s of
    'alpha': Print('A');
    'beta', 'gamma': Print('B or G');
  else
    Print('none');
  end;
  c := 'x';
  case c of
    'a'..'m': Print('first half');
    'n'..'z': Print('second half');
  end;
  case 2 of
    1: Print('one');
  end;
  Print('done');
end.
