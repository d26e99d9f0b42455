// A page with a text not closed
var Title: string;
begin
  Title := 'Capacit' + #224 + ' ricettiva;
  Print(Title);
end.
