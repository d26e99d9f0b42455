// An enumeration, Boolean among them, takes another one's ordinal as it is: in assignments,
// value parameters, for loops, case labels and casts. A Boolean is a byte: 2 is true, is not
// True, and and/or/xor work bit by bit on it.
type TE = (eA, eB, eC); TF = (fA, fB, fC, fD);
var b, b2: Boolean; e: TE; f: TF; i: Integer; v: Variant;

procedure TakeBoolean(x: Boolean);
begin
  Print('boolean parameter ' + IntToStr(Ord(x)));
end;

procedure TakeEnum(x: TE);
begin
  Print('enum parameter ' + IntToStr(Ord(x)));
end;

procedure Truth(name: string; x: Boolean);
begin
  if x then Print(name + ' true ' + IntToStr(Ord(x))) else Print(name + ' false ' + IntToStr(Ord(x)));
end;

begin
  e := eA; b := e; Truth('eA', b);
  e := eC; b := e; Truth('eC', b);
  f := fD; e := f; Print('TE from fD ' + IntToStr(Ord(e)));
  b := True; e := b; Print('TE from True ' + IntToStr(Ord(e)));
  b := fC; Truth('fC', b);
  TakeBoolean(f);
  TakeEnum(True);
  e := eC; b := e;
  Truth('= True', b = True);
  Truth('<> False', b <> False);
  Truth('not', not b);
  Truth('and True', b and True);
  Truth('or False', b or False);
  Truth('xor True', b xor True);
  b2 := b and b; Truth('and itself', b2);
  v := b; Print(v);
  b := Succ(b); Truth('succ', b);
  b := False; b := Pred(b); Truth('pred of False', b);
  b := True; Inc(b); Truth('inc', b);
  v := 2; b := v; Truth('variant 2', b);
  v := 256; b := v; Truth('variant 256', b);
  i := 258; b := Boolean(i); Truth('cast 258', b);
  e := eC; b := Boolean(e); Truth('cast eC', b);
  for b := eA to eB do Truth('for', b);
  b := True;
  case b of eA: Print('case eA'); eB: Print('case eB'); end;
  e := eC; b := e;
  case b of True: Print('case True'); False: Print('case False'); else Print('case else'); end;
end.
