// Reading or writing a character of a string, nil or a cast of a class and an open
// constructor each take a hidden procedure number at their first use, which moves the
// numbers of the routines declared after them. Each Shows reports its own number.
var Zero: Integer;

procedure ShowsFirst;
begin
  try Zero := 1 div Zero; except Print('first ' + IntToStr(ExceptionProc)); end;
end;

procedure ReadsChars;
var s: string; w: WideString; c: Char; d: WideChar;
begin
  s := 'abc'; w := 'abc';
  c := s[1]; c := s[2]; d := w[1];
end;

procedure ShowsAfterReads;
begin
  try Zero := 1 div Zero; except Print('after reads ' + IntToStr(ExceptionProc)); end;
end;

procedure WritesChars;
var s: string; w: WideString;
begin
  s := 'abc'; w := 'abc';
  s[1] := 'x'; s[2] := s[3]; w[1] := 'y';
end;

procedure ShowsAfterWrites;
begin
  try Zero := 1 div Zero; except Print('after writes ' + IntToStr(ExceptionProc)); end;
end;

procedure Objects;
var o: TObject; l: TStringList; b: Boolean;
begin
  o := nil; l := nil; b := o = nil; b := nil <> l;
  l := TStringList(o); o := TObject(l); o := TStrings(l); l := TStringList(l);
end;

procedure ShowsAfterObjects;
begin
  try Zero := 1 div Zero; except Print('after objects ' + IntToStr(ExceptionProc)); end;
end;

procedure Constructors;
var a: array of Integer; b: Boolean;
begin
  a := [1, 2]; b := 3 in [1, 2]; b := 'c' in ['a'];
end;

procedure ShowsAfterConstructors;
begin
  try Zero := 1 div Zero; except Print('after constructors ' + IntToStr(ExceptionProc)); end;
end;

begin
  ShowsFirst;
  ShowsAfterReads;
  ShowsAfterWrites;
  ShowsAfterObjects;
  ShowsAfterConstructors;
end.
