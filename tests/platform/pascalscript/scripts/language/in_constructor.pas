type TDay = (Mon, Tue, Wed);
var i: Integer; b: Byte; w: Word; c: Char; d: TDay; bo: Boolean;

procedure Show(what: string; yes: Boolean);
begin
  if yes then Print(what + ' yes') else Print(what + ' no');
end;

begin
  i := 300; b := 2; w := 7; c := 'k'; d := Tue; bo := True;
  Show('byte', b in [1, 2]);
  Show('word', w in [i, b, 7]);
  Show('beyond a set', i in [299, 300]);
  Show('negative', -1 in [-1]);
  Show('char', c in ['a', 'k']);
  Show('enum', d in [Mon, Wed]);
  Show('enum as number', d in [1]);
  Show('number before char', 300 in [i, 'x']);
  Show('true as number', bo in [-1]);
  Show('false as number', 0 in [False]);
  Show('boolean and char', bo in [#1]);
  Show('empty', i in []);
  try
    Show('char and number', c in [1, 2]);
  except
    Print(ExceptionParam);
  end;
  Show('number and char', b in ['a']);
end.
