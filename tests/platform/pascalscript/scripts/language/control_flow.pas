var i, j: Integer; s: string;
begin
  for i := 1 to 3 do
    Print('up ' + IntToStr(i));
  Print('after up ' + IntToStr(i));
  for i := 3 downto 1 do
    Print('down ' + IntToStr(i));
  Print('after down ' + IntToStr(i));
  for i := 5 to 1 do
    Print('never');
  Print('empty loop ' + IntToStr(i));
  i := 0;
  while i < 3 do
  begin
    i := i + 1;
    if i = 2 then Continue;
    Print('while ' + IntToStr(i));
  end;
  repeat
    i := i - 1;
    if i = 1 then Break;
  until i = 0;
  Print('repeat left at ' + IntToStr(i));
  j := 10;
  for i := 1 to j do
  begin
    j := 2;
    if i > 4 then Break;
  end;
  Print('limit read once: ' + IntToStr(i));
  if i > 100 then
    Print('big')
  else if i > 3 then
    Print('middle')
  else
    Print('small');
  s := '';
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      if j = 2 then Continue;
      if i = 3 then Break;
      s := s + IntToStr(i) + IntToStr(j) + ' ';
    end;
  Print(s);
end.
