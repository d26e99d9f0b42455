var Counter: Integer;

procedure Show;
begin
  Print('not run');
end;
