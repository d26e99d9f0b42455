// Names the reference lets a script take again: a local of a global variable's name, a
// parameter of a constant's name, a type of a constant's name, a global of a library
// routine's name, and more than one var section in a routine.
const Rate = 3;
type Rate = Integer;
var n: Integer;
    IntToStr: string;
procedure Show(Rate: Integer);
var n: Integer;
var s: string;
begin
  n := Rate * 2;
  s := 'n=';
  Print(s + Chr(48 + n));
end;
begin
  n := 1;
  IntToStr := 'x';
  Show(n);
  Print(IntToStr);
end.
