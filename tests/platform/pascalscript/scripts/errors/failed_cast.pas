// The reference lets "as" through to a class the object does not have, and the next use
// fails where no try can catch it. Here the cast itself raises, and can be caught.
var o: TObject; sl: TStringList;
begin
  o := TObject.Create;
  try
    sl := o as TStringList;
    Print('cast done');
  except
    Print('caught: ' + ExceptionParam);
  end;
  o := TStringList.Create;
  sl := o as TStringList;
  sl.Add('fine');
  Print(sl[0]);
end.
