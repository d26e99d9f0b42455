// Assigning a text to a number
var Beds: Integer; Name: string;
begin
  Name := 'Doppia';
  Beds := 2;
  if Beds > 1 then
    Beds := Name;
  Print(Name);
end.
