// In the reference a failed cast reaches the except block, whose first call then fails with
// "Could not call proc". Here it is caught like any other run error.
var o: TObject; sl: TStringList; p: TPersistent;
begin
  sl := TStringList.Create; p := sl; o := p;
  TStrings(o).Add('a'); Print(TStringList(p).Text);
  o := nil; sl := TStringList(o);
  o := TObject.Create;
  try sl := TStringList(o); except Print('[' + ExceptionParam + '] ' + ExceptionToString(ExceptionType, ExceptionParam)); end;
  sl := TStringList(o);
  Print('after');
end.
