// A page that behaves differently on the desktop program
{$DEFINE DETAILED}
var Where: string; Count: Integer;
begin
{$IFDEF DESKTOP}
  Where := 'desktop';
{$ELSE}
  Where := 'web';
{$ENDIF}
  Count := 0;
{$IFDEF DETAILED}
  Count := Count + 10;
{$ENDIF}
{$IFNDEF DESKTOP}
  Inc(Count);
{$ENDIF}
{$UNDEF DETAILED}
{$IFDEF DETAILED}
  Count := -1;
{$ENDIF}
  Print(Where + ' ' + IntToStr(Count));
end.
