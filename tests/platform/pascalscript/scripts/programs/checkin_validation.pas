// args: --rowcol --call Conferma
// A page script's confirm handler: checks the typed guest data, collects the errors, reports the first
var
  Errors: TStringList;
  Fields: array[0..5] of string;
  Checked: Integer;

procedure Fail(const Field, Text: string);
begin
  Errors.Add(Field + ': ' + Text);
end;

function ReadInt(const Text: string; var Value: Integer): Boolean;
begin
  Value := StrToIntDef(Trim(Text), -1);
  Result := Value >= 0;
end;

procedure CheckBirth(const Text: string; var Age: Integer);
var D, M, Y: Integer; Birth: TDateTime; Yb, Mb, Db: Word;
begin
  Age := -1;
  if Length(Text) <> 10 then
  begin
    Fail('Nascita', 'data di lunghezza ' + IntToStr(Length(Text)));
    Exit;
  end;
  if not ReadInt(Copy(Text, 1, 2), D) or not ReadInt(Copy(Text, 4, 2), M) or not ReadInt(Copy(Text, 7, 4), Y) then
  begin
    Fail('Nascita', 'cifre non valide in ' + Text);
    Exit;
  end;
  try
    Birth := EncodeDate(Y, M, D);
  except
    Fail('Nascita', ExceptionParam);
    Exit;
  end;
  DecodeDate(Birth, Yb, Mb, Db);
  Age := 2025 - Yb;
  if (Mb > 6) or ((Mb = 6) and (Db > 15)) then Dec(Age);
end;

procedure CheckAll;
var Age, Nights: Integer;
begin
  Inc(Checked);
  if Trim(Fields[0]) = '' then Fail('Cognome', 'mancante');
  if Length(Fields[1]) > 20 then Fail('Nome', 'troppo lungo');
  CheckBirth(Fields[2], Age);
  if (Age >= 0) and (Age < 18) and (Fields[3] = '16') then
    Fail('Tipo', 'un minore non può essere capofamiglia');
  if not ReadInt(Fields[4], Nights) then
    Fail('Notti', '"' + Fields[4] + '" non è un numero')
  else if Nights = 0 then
    Fail('Notti', 'almeno una');
  case StrToIntDef(Fields[5], 0) of
    1..9: ;
    100000000..999999999: Fail('Documento', 'numero troppo lungo');
  else
    if Fields[5] <> '' then Fail('Documento', 'numero non valido');
  end;
end;

procedure Conferma;
var k: Integer;
begin
  Errors := TStringList.Create;
  try
    Fields[0] := 'Rossi'; Fields[1] := 'Luca'; Fields[2] := '31/02/2010';
    Fields[3] := '16'; Fields[4] := ' 3'; Fields[5] := '';
    CheckAll;
    Fields[0] := '  '; Fields[1] := 'Giovanni Battista Maria'; Fields[2] := '15/06/2008';
    Fields[3] := '16'; Fields[4] := 'tre'; Fields[5] := '123456789';
    CheckAll;
    Fields[0] := 'Neri'; Fields[2] := '01/1/2000'; Fields[4] := '0'; Fields[5] := 'AB12';
    CheckAll;
    Fields[2] := '16/06/2007'; Fields[4] := '2'; Fields[5] := '7';
    CheckAll;
    Print('Controlli: ' + IntToStr(Checked) + ', errori: ' + IntToStr(Errors.Count));
    for k := 0 to Errors.Count - 1 do
      Print(IntToStr(k + 1) + '. ' + Errors[k]);
    if Errors.Count > 0 then
      RaiseException(erCustomError, Errors[0]);
  finally
    Errors.Free;
  end;
end;

begin
  Checked := 0;
end.
