var s: string; 
procedure T(const s: string);
begin
  case s of 'A'..'C': Print(s + ' in A-C'); 'x', 'y': Print(s + ' xy'); else Print(s + ' other'); end;
end;
begin
  T('B'); T('Bz'); T('C'); T('C1'); T('a'); T('x'); T(''); T('A');
end.
