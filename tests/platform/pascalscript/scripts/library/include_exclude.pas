type TDay = (Mon, Tue, Wed); TDays = set of TDay;
var s: TDays;
begin
  s := [];
  Include(s, Tue); Include(s, Mon);
  Exclude(s, Mon);
  if Tue in s then Print('tue');
  if not (Mon in s) then Print('no mon');
end.
