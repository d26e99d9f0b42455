// The reference's parser reads every float as 0, and places its errors at columns that do
// not fit the text (1,43 for the seventh character). Here a float reads as written and an
// error names the line and the column after the token.
var s: TStringStream; p: TParser;

procedure Failed(const what: string);
begin
  Print(what + ': ' + ExceptionParam);
end;

begin
  s := TStringStream.Create('12 3.25 abc ''str'''#10'  xy 5.e');
  p := TParser.Create(s);
  Print(FloatToStr(p.TokenFloat));
  p.NextToken;
  Print(FloatToStr(p.TokenFloat));
  try p.TokenInt; except Failed('TokenInt'); end;
  try p.CheckToken(toInteger); except Failed('CheckToken'); end;
  try p.CheckToken('('); except Failed('CheckToken'); end;
  p.NextToken;
  try p.CheckTokenSymbol('zz'); except Failed('CheckTokenSymbol'); end;
  try p.TokenFloat; except Failed('TokenFloat'); end;
  try p.CheckToken(toString); except Failed('CheckToken'); end;
  try p.ErrorStr('custom'); except Failed('ErrorStr'); end;
  p.NextToken;
  try p.TokenComponentIdent; except Failed('TokenComponentIdent'); end;
  p.NextToken;
  try p.NextToken; except Failed('NextToken'); end;
  s := TStringStream.Create('a ''unterminated');
  p := TParser.Create(s);
  try p.NextToken; except Failed('NextToken'); end;
end.
