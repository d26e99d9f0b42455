// args: --call Greet
procedure Greet(Name: string);
begin
  Print('hello ' + Name);
end;
