type
  TOspite = record
    Cognome, Nome: string;
    Nascita: TDateTime;
    Eta: Integer;
  end;
var Ospiti: array of TOspite; i, j: Integer; Scambio: TOspite; Oggi: TDateTime; Righe: TStringList;

procedure Aggiungi(const Cognome, Nome: string; Anno, Mese, Giorno: Word);
var n: Integer;
begin
  n := GetArrayLength(Ospiti);
  SetArrayLength(Ospiti, n + 1);
  Ospiti[n].Cognome := Cognome;
  Ospiti[n].Nome := Nome;
  Ospiti[n].Nascita := EncodeDate(Anno, Mese, Giorno);
end;

function Iniziali(const o: TOspite): string;
begin
  Result := Copy(o.Cognome, 1, 1) + '.' + Copy(o.Nome, 1, 1) + '.';
end;

begin
  Oggi := EncodeDate(2024, 6, 1);
  Aggiungi('Rossi', 'Mario', 1980, 5, 12);
  Aggiungi('Bianchi', 'Anna', 1992, 11, 3);
  Aggiungi('Verdi', 'Luca', 1975, 1, 30);
  for i := 0 to High(Ospiti) do
    Ospiti[i].Eta := Trunc((Oggi - Ospiti[i].Nascita) / 365.25);
  for i := 0 to High(Ospiti) - 1 do
    for j := i + 1 to High(Ospiti) do
      if UpperCase(Ospiti[j].Cognome) < UpperCase(Ospiti[i].Cognome) then
      begin
        Scambio := Ospiti[i];
        Ospiti[i] := Ospiti[j];
        Ospiti[j] := Scambio;
      end;
  Righe := TStringList.Create;
  try
    for i := 0 to High(Ospiti) do
      with Ospiti[i] do
        Righe.Add(Cognome + ';' + Nome + ';' + FormatDateTime('dd/mm/yyyy', Nascita) + ';' + IntToStr(Eta) + ';' + Iniziali(Ospiti[i]));
    Print(Righe.Text);
    Righe.Sort;
    Print(IntToStr(Righe.IndexOf(Righe[0])));
  finally
    Righe.Free;
  end;
end.
