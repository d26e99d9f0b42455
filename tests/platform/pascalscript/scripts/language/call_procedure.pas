// args: --rowcol --call Second
procedure First;
begin
  Print('first');
end;

procedure Second;
begin
  Print('second');
  First;
end;

begin
  Print('main is not run');
end.
