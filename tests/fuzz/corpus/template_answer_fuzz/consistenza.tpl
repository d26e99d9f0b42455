<% var
  i: Integer;
  s: string;

function TipoCamera(n: Integer): string;
begin
  case n of
    1: Result := 'Singole';
    2: Result := 'Doppie';
    3: Result := 'Triple';
    4: Result := 'Quadruple';
  else
    Result := 'Suite';
  end;
end;

begin %><html>
<head>
<title>Consistenza ricettiva</title>
<style>
body { font-family: Arial, sans-serif; font-size: 10pt; }
h1 { font-size: 14pt; color: #1f3d7a; margin-bottom: 4px; }
.sezione { background-color: #dbe5f1; font-weight: bold; }
td.etichetta { width: 40%; }
table.griglia td { border: 1px solid #9aa9c4; padding: 3px; }
</style>
</head>
<body>
<h1>Rilevazione della consistenza ricettiva</h1>
<p><object type="label" id="lblTitolo" name="lblTitolo" width="520" height="20"></object></p>
<form name="consistenza" method="post" action="/consistenza">
<input type="hidden" id="Struttura" name="CodStruttura" value="PD123">
<input type="hidden" id="Anno" name="Anno" value="2014">
<table class="griglia" width="100%" cellspacing="0">
<tr class="sezione"><td colspan="3">Dati generali</td></tr>
<tr><td class="etichetta">Tipologia della struttura</td>
<td colspan="2"><select id="Tipologia" name="Tipologia">
<option value="">-- scegliere --</option>
<option value="ALB" selected>Albergo</option>
<option value="RTA">Residenza turistico-alberghiera</option>
<option value="AFF">Affittacamere</option>
</select></td></tr>
<tr><td class="etichetta">Classificazione</td><td colspan="2">
<% for i := 1 to 5 do begin
  s := '<input type="radio" id="Stelle' + IntToStr(i) + '" name="Stelle" value="' + IntToStr(i) + '"';
  if i = 3 then
    s := s + ' checked';
  Print(s + '> ' + IntToStr(i) + ' &#9733;&nbsp;&nbsp;');
end; %></td></tr>
<tr><td class="etichetta">Periodo di apertura: dal / al</td><td><input type="datetime" id="ApertoDal" name="ApertoDal" value="2014-03-15"></td>
<td><input type="datetime" id="ApertoAl" name="ApertoAl" value="2014-11-03"></td></tr>
<tr><td class="etichetta">Responsabile della compilazione</td><td colspan="2"><input type="text" id="Responsabile" name="Responsabile" size="40"></td></tr>
<tr><td class="etichetta">Telefono</td><td colspan="2"><input type="text" id="Telefono" name="Telefono" size="20" title="Telefono"></td></tr>
<tr class="sezione"><td>Camere</td><td>Numero</td><td>Posti letto</td></tr>
<% for i := 1 to 5 do
  Print('<tr><td>' + TipoCamera(i) + '</td><td><input name="Camere' + IntToStr(i) + '" size="5" value="0"></td>' +
        '<td><input name="Letti' + IntToStr(i) + '" size="5" value="0"></td></tr>'); %>
<tr class="sezione"><td colspan="3">Servizi offerti</td></tr>
<tr><td colspan="3">
<input type="checkbox" id="Parcheggio" name="Parcheggio" checked> Parcheggio
<input type="checkbox" id="Ristorante" name="Ristorante"> Ristorante
<input type="checkbox" id="Piscina" name="Piscina"> Piscina
<input type="checkbox" id="Wifi" name="Wifi" value="S"> Connessione wi-fi</td></tr>
<tr><td class="etichetta">Lingue parlate dal personale</td><td colspan="2">
<select id="Lingue" name="Lingue" multiple size="4">
<option value="EN" selected>Inglese</option>
<option value="DE">Tedesco</option>
<option value="FR">Francese</option>
</select></td></tr>
<tr class="sezione"><td colspan="3">Note</td></tr>
<tr><td colspan="3"><textarea id="Note" name="Note" rows="3" cols="60"></textarea></td></tr>
</table>
<p><object type="label" name="lblAvviso" width="520" height="20" caption="I dati saranno inviati alla Provincia con il pulsante Invia Provincia." HAlign="left"></object></p>
</form>
<script type="text/pascalscript">
procedure DesktopLoad;
var
  Attr: TStringList;
begin
  lblTitolo.Caption := 'Struttura ' + Struttura.Value + ' - anno ' + Anno.Value;
  Responsabile.Text := 'Maria Rossi';
  Attr := TStringList.Create;
  Attr.Add('Value=PT');
  Lingue.AddStr('Portoghese', False, Attr, 0);
  Lingue.ResetToValue;
  Wifi.Checked := True;
  ApertoAl.Text := '2014-11-02';
end;
</script>
</body>
</html>
<% end. %>
