begin
  Print('Hello');
  ShowMessage('a message');
  Print('');
  Print('two' + #13#10 + 'lines');
end.
