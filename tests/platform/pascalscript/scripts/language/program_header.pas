program Sample;
const Greeting = 'hi';
begin
  Print(Greeting);
end.
text after the end is not read
