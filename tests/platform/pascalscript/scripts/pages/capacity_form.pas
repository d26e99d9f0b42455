var i, Camere, Letti: Integer; Riga, Classe: string; Totale: Double; Mesi: TStringList;
function Cella(const Testo: string; Larghezza: Integer): string;
begin
  Result := '<td width="' + IntToStr(Larghezza) + '">' + Testo + '</td>';
end;
function Numero(Valore: Integer): string;
begin
  if Valore = 0 then
    Result := '&nbsp;'
  else
    Result := IntToStr(Valore);
end;
begin Print('<html>'#13#10'<head><title>Capacit'#224' ricettiva</title></head>'#13#10);
Print('<body>'#13#10'<h1>Struttura '); Print( CodStruttura ); Print('</h1>'#13#10);
  Camere := 12; Letti := 0; Totale := 0;
  Mesi := TStringList.Create;
  Mesi.CommaText := 'Gennaio,Febbraio,Marzo,Aprile';
Print('<table border="1">'#13#10);
  for i := 0 to Mesi.Count - 1 do
  begin
    Letti := Letti + (i + 1) * 3;
    Totale := Totale + Letti / 2;
    if i mod 2 = 0 then Classe := 'pari' else Classe := 'dispari';
    Riga := '<tr class="' + Classe + '">' + Cella(Mesi[i], 100) + Cella(Numero(Letti), 50) + Cella(Numero(0), 50) + '</tr>';
Print(Riga); Print(#13#10);
  end;
Print('</table>'#13#10'<p>Totale: '); Print( FloatToStr(Totale) ); Print('</p>'#13#10);
Print('<p>Camere: ' + IntToStr(Camere) + ' &ndash; ' + Padl(IntToStr(Letti), 6) + '</p>');
  Mesi.Free;
Print('</body></html>');
end.
