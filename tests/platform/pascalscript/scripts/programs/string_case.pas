// Classifying codes with case over characters and strings
function Kind(C: Char): string;
begin
  case C of
    'A'..'Z': Result := 'maiuscola';
    'a'..'z': Result := 'minuscola';
    '0'..'9': Result := 'cifra';
    ' ', #9: Result := 'spazio';
  else
    Result := 'altro';
  end;
end;

function Region(const Province: string): string;
begin
  case UpperCase(Province) of
    'TN', 'BZ': Result := 'Trentino-Alto Adige';
    'VR', 'VI', 'VE': Result := 'Veneto';
    'BS': Result := 'Lombardia';
  else
    Result := '?';
  end;
end;

var s: string; i: Integer; c: Char;
begin
  s := 'Ab1 #z';
  for i := 1 to Length(s) do
    Print(s[i] + ' ' + Kind(s[i]));
  Print(Region('tn') + ', ' + Region('VE') + ', ' + Region('MI'));
  c := 'a';
  c := Chr(Ord(c) + 2);
  Print(c + IntToStr(Ord(c)));
  s := '';
  for c := 'a' to 'e' do s := s + c;
  Print(s);
  if 'abc' < 'abd' then Print('ordine');
  if 'Z' < 'a' then Print('maiuscole prima');
  s := 'xyz';
  s[2] := 'Y';
  Print(s + ' ' + IntToStr(Length(s)));
  s := s + #65#66;
  Print(s);
end.
