// The reference compiles Include and Exclude on a set of characters but fails with "Could
// not call proc" when they run. Here the character goes in and out of the set.
type TLetters = set of Char;
var s: TLetters; c: Char;
begin
  s := ['a'];
  c := 'z';
  Include(s, c);
  Include(s, 'b');
  Exclude(s, 'a');
  if ('z' in s) and ('b' in s) and not ('a' in s) then Print('z b');
end.
