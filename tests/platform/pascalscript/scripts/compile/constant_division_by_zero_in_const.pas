const Rooms = 10; Floors = 0;
const PerFloor = Rooms div Floors;
begin
end.
