// An object and an Integer stand for one another, as addresses do in the reference engine:
// nil is 0, and a number stored in an object variable is an object that is not there, whose
// members fail as a freed object's do; it gives the number back, and a string list keeps it
// as it keeps a freed object. An object into a Cardinal compiles and fails when it runs; a
// Cardinal into an object does not.
var i: Integer; c: Cardinal; o, o2: TObject; sl: TStringList;

procedure TakeInteger(x: Integer);
begin
  Print('integer parameter ' + IntToStr(x));
end;

procedure TakeObject(x: TObject);
begin
  if x = nil then Print('object parameter nil') else Print('object parameter not nil');
end;

procedure TakeCardinal(x: Cardinal);
begin
  Print('cardinal parameter');
end;

begin
  o := nil; i := 7; i := o; Print('nil gives ' + IntToStr(i));
  sl := TStringList.Create; i := sl;
  if i <> 0 then Print('an object gives a number');
  TakeInteger(o);
  i := 0; o := i;
  if o = nil then Print('0 gives nil');
  TakeObject(0);
  TakeObject(5);
  i := 5; o := i;
  if o <> nil then Print('5 gives an object');
  if Assigned(o) then Print('assigned');
  o2 := o;
  if o2 = o then Print('the same object');
  i := 0; i := o; Print('and back ' + IntToStr(i));
  if o is TStringList then Print('is') else Print('is not');
  sl := o as TStringList;
  Print('as passes');
  try o.Free; except Print('free: ' + ExceptionParam); end;
  try Print(sl.Text); except Print('property: ' + ExceptionParam); end;
  try sl.Add('x'); except Print('method: ' + ExceptionParam); end;
  c := 9; o := c; i := o; Print('from a cardinal ' + IntToStr(i));
  sl := TStringList.Create;
  sl.AddObject('number', 11);
  sl.InsertObject(0, 'freed', o);
  sl.Objects[1] := 12;
  i := sl.Objects[1]; Print('kept in a list ' + IntToStr(i) + ', ' + IntToStr(sl.Count) + ' lines');
  try sl.Objects[0].Free; except Print('free from a list: ' + ExceptionParam); end;
  try c := o; except Print('into a cardinal: ' + ExceptionParam); end;
  try TakeCardinal(o); except Print('cardinal parameter: ' + ExceptionParam); end;
  c := o;
  Print('not reached');
end.
