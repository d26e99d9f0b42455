// A goto may not enter a try part from before it: refused where the part ends
label Inside;
begin
  goto Inside;
  try
    Print('prima');
  Inside:
    Print('dentro');
  finally
    Print('sempre');
  end;
end.
