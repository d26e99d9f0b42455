// The reference prints an empty line for the last Print: an IntToStr of an enumeration's
// High or Low drops the whole text. Here the ordinals are written.
type
  TColor = (clRed, clGreen, clBlue);
  TColors = set of TColor;
  TDigits = set of Byte;
var c: TColor; cs, other: TColors; d: TDigits; ch: Char; b: Byte;
begin
  c := clGreen; Print(IntToStr(Ord(c)));
  c := Succ(c); Print(IntToStr(Ord(c)));
  if c = clBlue then Print('blue');
  cs := [clRed, clBlue];
  if clBlue in cs then Print('in');
  if not (clGreen in cs) then Print('not in');
  cs := cs + [clGreen]; if clGreen in cs then Print('added');
  cs := cs - [clRed]; if not (clRed in cs) then Print('removed');
  other := [clGreen, clBlue];
  if cs = other then Print('sets equal');
  cs := cs * [clBlue]; if cs = [clBlue] then Print('intersection');
  cs := [];
  if cs = [] then Print('empty');
  d := [1, 3, 4, 5, 200];
  b := 4; if b in d then Print('4 in set');
  b := 2; if not (b in d) then Print('2 missing');
  ch := 'k';
  if ch in ['j', 'k'] then Print('listed');
  Print(IntToStr(Ord(High(TColor))) + ' ' + IntToStr(Ord(Low(TColor))));
end.
