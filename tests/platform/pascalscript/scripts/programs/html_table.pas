// A server page building the table of arrivals by nationality
var
  Countries: TStringList;
  Counts: array of Integer;
  i, Total: Integer;
  Html: string;

function Escape(const S: string): string;
var i: Integer;
begin
  Result := '';
  for i := 1 to Length(S) do
    case S[i] of
      '<': Result := Result + '&lt;';
      '>': Result := Result + '&gt;';
      '&': Result := Result + '&amp;';
      '"': Result := Result + '&quot;';
    else
      Result := Result + S[i];
    end;
end;

function Row(const Name: string; Count, Total: Integer): string;
begin
  Result := '<tr><td>' + Escape(Name) + '</td><td align="right">' + IntToStr(Count) + '</td>';
  if Total > 0 then
    Result := Result + '<td>' + IntToStr(Count * 100 div Total) + '%</td></tr>'
  else
    Result := Result + '<td>-</td></tr>';
end;

begin
  Countries := TStringList.Create;
  Countries.CommaText := 'Italia,Germania,"Bosnia & Erzegovina",Austria';
  SetLength(Counts, Countries.Count);
  Total := 0;
  for i := 0 to Countries.Count - 1 do
  begin
    Counts[i] := (i + 3) * (7 - i);
    Total := Total + Counts[i];
  end;
  Html := '<table>'#13#10;
  for i := 0 to Countries.Count - 1 do
    Html := Html + Row(Countries[i], Counts[i], Total) + #13#10;
  Html := Html + '<tr><th>Totale</th><th>' + IntToStr(Total) + '</th></tr>'#13#10'</table>';
  Print(Html);
  Print(Row('<vuoto>', 0, 0));
  Countries.Free;
end.
