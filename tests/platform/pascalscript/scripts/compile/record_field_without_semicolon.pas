// Every field group of a record ends with a semicolon, the last one too
type
  TGuest = record
    Name: string;
    Nights: Integer
  end;
var g: TGuest;
begin
  g.Name := 'Rossi';
end.
