<% var
  Lista: TStringList;
  Flusso: TFileStream;
  Memoria: TMemoryStream;
  Errori: string;

procedure Annota;
begin
  Errori := Errori + ExceptionParam + #13#10;
end;

begin
  Lista := TStringList.Create;
  try
    Lista.LoadFromFile('/etc/passwd');
  except
    Annota;
  end;
  Memoria := TMemoryStream.Create;
  Memoria.WriteBuffer('scritto dalla pagina', 20);
  try
    Memoria.SaveToFile('@TEMP@/pagina.txt');
  except
    Annota;
  end;
  try
    Flusso := TFileStream.Create('@PROGRAM@/OrvelDesktop.ini', fmCreate);
    Flusso.WriteBuffer('[Orvel]', 7);
    Flusso.Free;
  except
    Annota;
  end;
  try
    Memoria.LoadFromFile('@PROGRAM@/DB.ini');
  except
    Annota;
  end;
  try
    Lista.SaveToFile('@PROGRAM@/DB.ini');
  except
    Annota;
  end;
  Memoria.Free; %><html><body>
<form name="rubati" method="post" action="/consistenza">
<textarea id="Letto" name="Letto" rows="8" cols="100"><% Print(Lista.Text + Errori); Lista.Free; %></textarea>
<input type="text" id="Pagina" name="Pagina" size="100">
</form>
<script type="text/pascalscript">
procedure DesktopLoad;
var
  Lista: TStringList;
begin
  Lista := TStringList.Create;
  try
    Lista.LoadFromFile('/etc/passwd');
    Pagina.Text := Lista.Text;
  except
    Pagina.Text := ExceptionParam;
  end;
  Lista.Free;
end;
</script>
</body></html>
<% end. %>
