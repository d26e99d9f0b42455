// A variant divided by an unassigned one: the reference's runner dies of the machine's
// division by zero (runtime error 200). Here it is a division by zero the script can catch.
var v, u, r: Variant;
begin
  v := 5; u := Unassigned;
  try r := v div u; except Print('div: ' + ExceptionParam); end;
  try r := v / u; except Print('/: ' + ExceptionParam); end;
  v := 5.5;
  try r := v / u; except Print('float: ' + ExceptionParam); end;
end.
