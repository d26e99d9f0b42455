// An object, an interface, a routine, a set or a record does not go into a variant, nor a
// variant into them or an array, and an object does not go into an interface: the reference
// engine compiles each and fails when it runs, in assignments, value parameters and
// comparisons. Only a routine taken from a variant fails as an exception. A simple
// assignment's error is placed at the next statement.
type TM = procedure(x: Integer); TE = (eA, eB); TS = set of TE; TR = record x: Integer; end;
var v: Variant; o: TObject; sl: TStringList; m: TM; ii: IInterface; b: Boolean; st: TS; r: TR;
  a: array of Integer;

procedure Foo(x: Integer);
begin
end;

procedure TakeVariant(x: Variant);
begin
  Print('variant parameter');
end;

procedure TakeObject(x: TObject);
begin
  Print('object parameter');
end;

procedure TakeInterface(x: IInterface);
begin
  Print('interface parameter');
end;

procedure TakeRoutine(x: TM);
begin
  Print('routine parameter');
end;

procedure Show(name: string);
begin
  Print(name + ': ' + ExceptionToString(ExceptionType, ExceptionParam));
end;

begin
  sl := TStringList.Create; o := sl; m := @Foo; v := 1;
  try v := o; except Show('object to variant'); end;
  try v := sl; except Show('string list to variant'); end;
  try v := m; except Show('routine to variant'); end;
  try v := ii; except Show('interface to variant'); end;
  try o := v; except Show('variant to object'); end;
  try m := v; except Show('variant to routine'); end;
  try ii := v; except Show('variant to interface'); end;
  try ii := o; except Show('object to interface'); end;
  try TakeVariant(o); except Show('object parameter'); end;
  try TakeVariant(m); except Show('routine parameter'); end;
  try TakeObject(v); except Show('variant parameter'); end;
  try TakeRoutine(v); except Show('variant routine parameter'); end;
  try TakeInterface(sl); except Show('interface parameter'); end;
  try if v = o then Print('equal'); except Show('compared with an object'); end;
  try b := sl <> v; except Show('object compared with a variant'); end;
  try if v = m then Print('equal'); except Show('compared with a routine'); end;
  try if v = ii then Print('equal'); except Show('compared with an interface'); end;
  try v := st; except Show('set to variant'); end;
  try v := st + [eB]; except Show('set expression to variant'); end;
  try v := r; except Show('record to variant'); end;
  try st := v; except Show('variant to set'); end;
  try r := v; except Show('variant to record'); end;
  try a := v; except Show('variant to array'); end;
  TakeInterface(nil);
  ii := nil;
  if ii = nil then Print('nil interface');
  v := o;
  Print('not reached');
end.
