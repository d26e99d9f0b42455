// The variable for a var parameter is checked before the number of arguments.
var s: string;
begin
  s := 'abc';
  Delete(1);
end.
