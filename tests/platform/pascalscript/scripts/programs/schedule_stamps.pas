// Cleaning schedule of the rooms: times as stamps, open-array helpers and a chosen formatter
type
  TFormatter = function(const Room: string; Stamp: TDateTime): string;
var
  Stamps: array of Int64;
  Rooms: TStringList;
  i: Integer;
  T: TDateTime;
  Show: TFormatter;
  Ok: Boolean;

function Short(const Room: string; Stamp: TDateTime): string;
begin
  Result := Room + '@' + FormatDateTime('hh:nn', Stamp);
end;

function Long(const Room: string; Stamp: TDateTime): string;
begin
  Result := 'camera ' + Room + ' alle ' + FormatDateTime('h:nn "del" d/m', Stamp);
end;

function Sum(const Values: array of Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := Low(Values) to High(Values) do Result := Result + Values[k];
end;

function Joined(const Parts: array of string; const Sep: string): string;
var k: Integer;
begin
  Result := '';
  for k := 0 to High(Parts) do
  begin
    if k > 0 then Result := Result + Sep;
    Result := Result + Parts[k];
  end;
end;

begin
  Rooms := TStringList.Create;
  Rooms.CommaText := '101,102,201,202,301';
  SetLength(Stamps, Rooms.Count);
  for i := 0 to Rooms.Count - 1 do
  begin
    Ok := TryEncodeTime(9 + i div 2, (i mod 2) * 30 + 5, 0, 0, T);
    if not Ok then T := 0;
    Stamps[i] := DateTimeToUnix(EncodeDate(2024, 7, 15) + T);
  end;
  Print(Int64ToStr(Stamps[0]) + ' .. ' + Int64ToStr(Stamps[High(Stamps)]));
  Print('differenza: ' + IntToStr((Stamps[High(Stamps)] - Stamps[0]) div 60) + ' minuti');
  for i := 0 to Rooms.Count - 1 do
  begin
    if i < 2 then Show := @Short else Show := @Long;
    Print(Show(Rooms[i], UnixToDateTime(Stamps[i])));
  end;
  if not TryEncodeTime(25, 0, 0, 0, T) then Print('ora non valida');
  Print(IntToStr(StrToInt64Def('1721034300', 0) - Stamps[0]) + ' ' + IntToStr(StrToInt64Def('17x', -1)));
  Print(IntToStr(Sum([3, 4, 5])) + ' ' + IntToStr(Sum([])) + ' ' + Joined(['a', 'b', Rooms[2]], ' - '));
  Print(FormatDateTime('dd/mm/yyyy hh:nn:ss', UnixToDateTime(0)) + ' ' + FormatDateTime('yyyy', UnixToDateTime(-86400)));
  Rooms.Free;
end.
