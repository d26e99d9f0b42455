// The reference reads and writes past the end of the string a script hands to ReadBuffer,
// WriteBuffer and Write, lets Seek go before the start, and gives a string stream a trailing
// zero byte (Size 4 for 'abc'). Here a buffer is never overrun, a position never negative
// and a string stream holds its text only.
var m: TMemoryStream; ss: TStringStream; s: string;

procedure Failed(const what: string);
begin
  Print(what + ': ' + ExceptionParam);
end;

begin
  m := TMemoryStream.Create;
  m.Write('hello', 5);
  m.Position := 0;
  s := 'ab';
  try m.ReadBuffer(s, 5); except Failed('ReadBuffer'); end;
  try m.WriteBuffer('ab', 5); except Failed('WriteBuffer'); end;
  Print(IntToStr(m.Write('abc', 10)));
  Print(IntToStr(m.Seek(-3, soFromBeginning)));
  ss := TStringStream.Create('abc');
  Print(IntToStr(ss.Size));
end.
