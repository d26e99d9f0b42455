var s, m: TMemoryStream; p: TParser; b, text: string; v: Variant;
begin
  text := 'object Form1: TForm'#13#10'  Left = 12'#13#10'  Caption = ''it''''s'' #65#66''c'' #300 #x'#13'  Items = ( ''a'' -7 $1F 1.5e3 -2.5 5. )'#10#10'  Data = {0AFF 10}'#13#10'  Button1.Font.Name = x_y @';
  s := TMemoryStream.Create;
  s.Write(text, Length(text));
  s.Position := 0;
  p := TParser.Create(s);
  while p.Token <> toEOF do begin
    if p.TokenSymbolIs('data') then begin
      p.NextToken;
      p.CheckToken('=');
      p.NextToken;
      m := TMemoryStream.Create;
      p.HexToBinary(m);
      m.Position := 0;
      b := '   ';
      m.Read(b, 3);
      Print('data ' + IntToStr(m.Size) + ': ' + IntToStr(Ord(b[1])) + ' ' + IntToStr(Ord(b[2])) + ' ' + IntToStr(Ord(b[3])));
    end;
    if p.TokenSymbolIs('BUTTON1') then
      Print('component ' + p.TokenComponentIdent);
    if p.Token = toInteger then
      Print('integer ' + IntToStr(p.TokenInt));
    Print(IntToStr(Ord(p.Token)) + ' [' + p.TokenString + '] line ' + IntToStr(p.SourceLine) + ' pos ' + IntToStr(p.SourcePos));
    p.NextToken;
  end;
  Print('end line ' + IntToStr(p.SourceLine) + ' pos ' + IntToStr(p.SourcePos));
  p.CheckToken(toEOF);
  v := p.Token;
  Print(IntToStr(VarType(v)) + ' ' + IntToStr(Ord(toSymbol)) + IntToStr(Ord(toString)) + IntToStr(Ord(toInteger)) + IntToStr(Ord(toFloat)));
  p.Free;
  s.Position := 0;
  p := TParser.Create(s);
  p.CheckTokenSymbol('OBJECT');
  Print(p.TokenString);
  p.Free;
  try
    TParser.Create(nil);
  except
    Print(ExceptionParam);
  end;
end.
