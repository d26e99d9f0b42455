// A script's variable may take the name of a library routine, built-in or class: it hides
// that name in expressions, while the class still declares.
var
  UpperCase: Integer;
  Length: string;
  TStringList: Integer;
  List: TStringList;

procedure Show;
begin
  Print(Chr(48 + UpperCase) + ' ' + Length + ' ' + Chr(48 + TStringList));
end;

begin
  UpperCase := 3;
  Length := 'long';
  TStringList := 7;
  List := nil;
  if List = nil then
    Show;
end.
