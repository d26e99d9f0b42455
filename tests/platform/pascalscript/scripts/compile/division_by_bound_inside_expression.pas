// A division by an array bound stays the run's to refuse when a comparison, a text, a set or
// a Copy holds it, though all of them are made of constants.
var fa: array[0..4] of Integer; i: Integer; s: string; b: Boolean;
begin
  try if 84201 mod Low(fa) > 3 then i := 1; except Print('comparison ' + ExceptionParam); end;
  try b := not (7 div Low(fa) = 1); except Print('not ' + ExceptionParam); end;
  try s := 'a' + Chr(65 + 7 div Low(fa)); except Print('text ' + ExceptionParam); end;
  try s := Copy('abc', 7 div Low(fa), 1); except Print('Copy ' + ExceptionParam); end;
  try b := 7 div Low(fa) in [1, 2]; except Print('in ' + ExceptionParam); end;
  try b := 3 in [1, 7 div Low(fa)]; except Print('set ' + ExceptionParam); end;
  try case 7 div Low(fa) of 1: i := 2; end; except Print('case ' + ExceptionParam); end;
  try b := (7 div Low(fa) = 1) and True; except Print('and ' + ExceptionParam); end;
end.
