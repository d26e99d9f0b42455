// Sorting draws random pivots from one generator that starts afresh with each script, so
// items equal but for case end in an order that depends on every sort before: the lists
// below are sorted one after another and each result shows the draws.
var l: TStringList;
procedure Show(n: string); begin Print(n + ': ' + l.CommaText); end;
procedure SortText(n, items: string); begin l.CommaText := items; l.Sort; Show(n); end;
var s: string; i: Integer;
begin
  l := TStringList.Create;
  SortText('two equal', 'Abc,abc');
  SortText('three equal', 'abc,ABC,Abc');
  SortText('seven equal', 'abcd,Abcd,aBcd,abCd,abcD,ABcd,AbCd');
  SortText('sixteen equal', 'abcd,ABCD,aBCd,AbcD,abCD,ABcd,aBcD,AbCd,abcd,ABCd,aBCD,Abcd,abCd,ABcD,aBcd,AbCD');
  SortText('mixed', 'fghi,bcDe,ijkl,FGHI,abCD,Bcde,IJkl,fgHI,ABcd,bCDE,ijKL,fGhi,abcD,BCDE,IjkL,FGhi,ABCD,bcdE,iJKL,Fghi,aBCd,BcDe,ijkL,fGHI');
  SortText('sorted already', 'a,b,c,d,e,f,g,h');
  SortText('reversed', 'h,G,f,E,d,C,b,A');
  SortText('distinct after ties', 'x,X,y,Y,x,X,y,Y');
  // Only letters of the first half of the table fold; other bytes keep their order.
  l.Clear;
  for i := 1 to 255 do l.Add(Chr(i));
  l.Sort;
  s := '';
  for i := 0 to l.Count - 1 do s := s + IntToStr(Ord(l[i][1])) + ' ';
  Print(s);
  SortText('prefixes', 'ab,a,AB,A,abc,,b,aB_,ab[,ab1');
  l.CaseSensitive := True;
  SortText('case sensitive', 'b,B,a,A,' + Chr(232) + ',' + Chr(200) + ',_,[,1,a1,A1');
  // Sort leaves a sorted list alone and draws nothing; changing the case sensitivity of a
  // sorted list sorts it again.
  l.CaseSensitive := False;
  l.CommaText := 'abc,ABC,Abc,aBc,abC';
  l.Sorted := True; Show('sorted');
  l.Sort; Show('sort of a sorted list');
  l.CaseSensitive := False; Show('same sensitivity');
  l.CaseSensitive := True; Show('case sensitive');
  l.CaseSensitive := False; Show('insensitive again');
  l.Sorted := False;
  l.CaseSensitive := True; Show('unsorted');
  l.CaseSensitive := False;
  SortText('after', 'abc,ABC,Abc,aBc,abC');
end.
