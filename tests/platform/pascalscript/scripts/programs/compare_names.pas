// Matching guest names typed in different cases
var a, b: string; i: Integer; L: TStringList;

function ReplaceAll(const S, Old, New: string): string;
var Rest: string; p: Integer;
begin
  Result := '';
  Rest := S;
  p := Pos(Old, Rest);
  while p > 0 do
  begin
    Result := Result + Copy(Rest, 1, p - 1) + New;
    Delete(Rest, 1, p + Length(Old) - 1);
    p := Pos(Old, Rest);
  end;
  Result := Result + Rest;
end;

begin
  a := 'De Luca';
  b := 'de luca';
  if UpperCase(a) = UpperCase(b) then Print('stessa persona');
  if a <> b then Print('scritti diversi');
  Print(ReplaceAll('via  Roma  12', '  ', ' '));
  Print(ReplaceAll('aaa', 'a', 'bb'));
  L := TStringList.Create;
  L.Add('beta'); L.Add('Alfa'); L.Add('gamma'); L.Add('Delta');
  L.Sort;
  for i := 0 to L.Count - 1 do Print(L[i]);
  L.Free;
end.
