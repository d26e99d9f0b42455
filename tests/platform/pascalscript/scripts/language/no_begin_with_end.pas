// No main part, only the final end.
procedure P;
begin
  Print('p');
end;
end.
