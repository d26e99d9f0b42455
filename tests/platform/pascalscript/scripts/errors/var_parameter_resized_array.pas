// A var parameter pointing into a dynamic array, the array resized or emptied inside the
// call: the reference fails with an access violation. Here the write goes to the array as it
// was and nothing breaks.
var a: array of Integer; r: array of record s: string; n: Integer; end;
procedure Grow(var x: Integer);
begin
  SetLength(a, 100000);
  x := 5;
  a[0] := 7;
end;
procedure GrowRec(var s: string);
begin
  SetLength(r, 1000);
  s := 'changed';
end;
procedure Clear(var x: Integer);
begin
  SetLength(a, 0);
  x := 3;
end;
begin
  SetLength(a, 1);
  Grow(a[0]);
  Print(IntToStr(a[0]));
  SetLength(r, 1);
  GrowRec(r[0].s);
  Print(r[0].s + '|');
  SetLength(a, 1);
  with r[0] do begin SetLength(r, 0); n := 3; end;
  Print('done');
end.
