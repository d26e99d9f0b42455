// Choosing a price rule through a procedure variable
type
  TRule = function(Base: Integer): Integer;

function Standard(Base: Integer): Integer;
begin
  Result := Base;
end;

function Weekend(Base: Integer): Integer;
begin
  Result := Base + Base div 5;
end;

function Apply(Rule: TRule; Base: Integer): Integer;
begin
  Result := Rule(Base);
end;

var
  R: TRule;
  Day: Integer;
begin
  for Day := 1 to 7 do
  begin
    if Day >= 6 then R := @Weekend else R := @Standard;
    Print(IntToStr(Day) + ': ' + IntToStr(Apply(R, 100)));
  end;
end.
