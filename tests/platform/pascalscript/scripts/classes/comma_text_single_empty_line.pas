// A list of one empty line writes it as two quotes, in CommaText and DelimitedText alike
var sl: TStringList;
begin
  sl := TStringList.Create;
  sl.Add(''); Print('[' + sl.CommaText + ']');
  sl.Add(''); Print('[' + sl.CommaText + ']');
  sl.Clear; sl.Add(''); sl.Add('a'); Print('[' + sl.CommaText + ']');
  sl.Clear; sl.Add(''); sl.Delimiter := ';'; sl.QuoteChar := ''''; Print('[' + sl.DelimitedText + ']');
  sl.CommaText := '""'; Print(IntToStr(sl.Count) + ' [' + sl[0] + ']');
  sl.Free;
end.
