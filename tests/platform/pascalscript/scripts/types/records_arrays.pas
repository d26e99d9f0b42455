type
  TRec = record a: Integer; s: string; end;
  TArr = array[1..3] of Integer;
  TDyn = array of string;
  TGrid = array[0..1] of array[0..1] of Integer;
var r, r2: TRec; a, a2: TArr; d, d2: TDyn; g: TGrid; i: Integer; recs: array of TRec;

procedure Bump(var x: Integer);
begin
  x := x + 1;
end;

procedure ChangeCopy(r: TRec);
begin
  r.a := 99;
end;

begin
  r.a := 1; r.s := 'x'; r2 := r; r2.a := 2;
  Print(IntToStr(r.a) + IntToStr(r2.a) + r2.s);
  ChangeCopy(r); Print(IntToStr(r.a));
  a[1] := 5; a[3] := 7; a2 := a; a2[1] := 6;
  Print(IntToStr(a[1]) + ' ' + IntToStr(a2[1]) + ' ' + IntToStr(Low(a)) + ' ' + IntToStr(High(a)) + ' ' + IntToStr(Length(a)));
  SetLength(d, 2); d[0] := 'z'; d[1] := 'y';
  Print(d[0] + IntToStr(Length(d)) + IntToStr(High(d)) + IntToStr(GetArrayLength(d)));
  d2 := d; d2[0] := 'shared';
  Print(d[0]);
  SetLength(d, 3); Print(IntToStr(Length(d)) + d[2] + '|');
  SetArrayLength(d, 1); Print(IntToStr(Length(d)));
  g[1][0] := 4; Print(IntToStr(g[1][0]));
  Bump(a[3]); Print(IntToStr(a[3]));
  Bump(r.a); Print(IntToStr(r.a));
  SetLength(recs, 2);
  recs[1].s := 'rec'; recs[1].a := 3;
  Print(recs[1].s + IntToStr(recs[1].a));
  SetLength(d, 0); Print(IntToStr(Length(d)));
  for i := 0 to 1 do Bump(g[i][1]);
  Print(IntToStr(g[0][1] + g[1][1]));
end.
