// Override, Virtual, Inherited, Initialization and Finalization are reserved words: no field,
// variable or routine takes their name
type
  TRate = record
    Room: string;
    Override: Boolean;
  end;
var r: TRate;
begin
  r.Room := '101';
end.
