var
  d: Double; v: Variant; s: string; o: TObject; fixed: array[1..3] of Integer; dynamic: array of Integer;
  list: TStringList; wide: WideChar;

procedure Failed(const what: string);
begin
  Print(what + ': ' + IntToStr(Ord(ExceptionType)) + ' [' + ExceptionParam + ']');
end;

begin
  try Inc(d); except Failed('Inc of a Double'); end;
  try Dec(v); except Failed('Dec of a Variant'); end;
  try Inc(s); except Failed('Inc of a string'); end;
  try Inc(o); except Failed('Inc of an object'); end;
  s := 'abc';
  try Print(IntToStr(GetArrayLength(s))); except Failed('GetArrayLength of a string'); end;
  try Print(IntToStr(GetArrayLength(v))); except Failed('GetArrayLength of a Variant'); end;
  Print(IntToStr(GetArrayLength(fixed)));
  try SetArrayLength(s, 1); except Failed('SetArrayLength of a string'); end;
  try SetArrayLength(fixed, 1); except Failed('SetArrayLength of a fixed array'); end;
  SetArrayLength(dynamic, 4);
  Print(IntToStr(GetArrayLength(dynamic)));
  try SetLength(d, 1); except Failed('SetLength of a Double'); end;
  try SetLength(v, 1); except Failed('SetLength of a Variant'); end;
  try Print(IntToStr(Length(d))); except Failed('Length of a Double'); end;
  try Print(IntToStr(Length(o))); except Failed('Length of an object'); end;
  try Print(IntToStr(Length(wide))); except Failed('Length of a WideChar'); end;
  try Print(IntToStr(High(d))); except Failed('High of a Double'); end;
  try Print(IntToStr(Low(v))); except Failed('Low of a Variant'); end;
  list := TStringList.Create;
  list.Add('x');
  try list.Create; except Failed('constructor through a list'); end;
  Print(IntToStr(list.Count));
  list := nil;
  try list.Create; except Failed('constructor through nil'); end;
end.
