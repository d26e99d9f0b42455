// Export of the day's movements as semicolon lines into a stream, read back and checked
var
  Sink: TStringStream;
  Buffer: TMemoryStream;
  Lines, Back: TStringList;
  i, Total, Written: Integer;
  Chunk, Line: string;

function CsvField(const Value: string): string;
var k: Integer;
begin
  Result := '';
  for k := 1 to Length(Value) do
    if Value[k] = '"' then Result := Result + '""' else Result := Result + Value[k];
  if (Pos(';', Value) > 0) or (Pos('"', Value) > 0) then Result := '"' + Result + '"';
end;

procedure WriteLine(Stream: TStream; const Text: string);
var Full: string;
begin
  Full := Text + #13#10;
  Written := Written + Stream.Write(Full, Length(Full));
end;

begin
  Written := 0;
  Sink := TStringStream.Create('');
  Lines := TStringList.Create;
  Back := TStringList.Create;
  try
    WriteLine(Sink, 'camera;ospite;notti;importo');
    Lines.Add('101;' + CsvField('Rossi; Mario') + ';3;' + IntToStr(3 * 85));
    Lines.Add('102;' + CsvField('O"Neil Sean') + ';1;' + IntToStr(110));
    Lines.Add('201;' + CsvField('Bianchi Anna') + ';7;' + IntToStr(7 * 62));
    for i := 0 to Lines.Count - 1 do WriteLine(Sink, Lines[i]);
    Print('Scritti ' + IntToStr(Written) + ' byte, dimensione ' + IntToStr(Sink.Size) + ', posizione ' + IntToStr(Sink.Position));
    Sink.Position := 0;
    SetLength(Chunk, Sink.Size);
    Sink.Read(Chunk, Sink.Size);
    Print(Chunk);
    Buffer := TMemoryStream.Create;
    try
      Sink.Position := 0;
      Print('Copiati ' + IntToStr(Buffer.CopyFrom(Sink, Sink.Size)));
      Buffer.Seek(0, 0);
      SetLength(Chunk, 6);
      Buffer.Read(Chunk, 6);
      Print('[' + Chunk + '] ' + IntToStr(Buffer.Position));
      Buffer.Position := 0;
      SetLength(Line, Buffer.Size);
      Buffer.ReadBuffer(Line, Buffer.Size);
      Back.Text := Line;
    finally
      Buffer.Free;
    end;
    Total := 0;
    for i := 1 to Back.Count - 1 do
    begin
      Line := Back[i];
      Chunk := Copy(Line, Length(Line) - 2, 3);
      while Pos(';', Chunk) > 0 do Delete(Chunk, 1, Pos(';', Chunk));
      Total := Total + StrToInt(Chunk);
    end;
    Print('Righe ' + IntToStr(Back.Count) + ', totale ' + IntToStr(Total));
    Sink.Free;
    Sink := TStringStream.Create('');
    Line := Back.Text;
    Sink.WriteBuffer(Line, Length(Line));
    Print(IntToStr(Sink.Size) + ' ' + IntToStr(Sink.Position));
    try
      Sink.Position := 0;
      SetLength(Chunk, 5000);
      Sink.ReadBuffer(Chunk, 5000);
    except
      Print('Lettura: ' + ExceptionParam);
    end;
  finally
    Sink.Free; Lines.Free; Back.Free;
  end;
end.
