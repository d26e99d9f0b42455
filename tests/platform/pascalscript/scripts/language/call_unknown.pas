// args: --call Missing
procedure Present;
begin
  Print('present');
end;
