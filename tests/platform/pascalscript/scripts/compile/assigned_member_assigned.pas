{ Assigned is the built-in even where a with statement's record has a field so named. }
type TFlags = record Assigned: Boolean; end;
var flags: TFlags;
begin
  with flags do
    Assigned := True;
end.
