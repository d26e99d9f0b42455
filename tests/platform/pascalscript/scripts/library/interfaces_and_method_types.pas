// IUnknown and IInterface hold nil; AnyMethod takes any procedure. Sizes as the reference has them.
type
  TKind = (kOne, kTwo);
  TNine = (n1, n2, n3, n4, n5, n6, n7, n8, n9);
  TKinds = set of TKind;
  TNines = set of TNine;
  TBytes = set of Byte;
var
  first, second: IUnknown; other: IInterface; all: array of IUnknown;
  method: AnyMethod; event: TNotifyEvent; v: Variant;
  kinds: TKinds; nines: TNines; bytes: TBytes; state: TComponentState;

function Pass(x: IUnknown): IUnknown;
begin
  Result := x;
end;

procedure Notify(Sender: TObject);
begin
end;

procedure Plain;
begin
end;

begin
  first := nil;
  second := Pass(first);
  if first = second then Print('equal');
  if not Assigned(other) then Print('unassigned');
  SetLength(all, 2);
  if all[1] = nil then Print('nil element');
  if method = nil then Print('no method');
  method := @Notify;
  method := @Plain;
  Print(IntToStr(SizeOf(first)) + ' ' + IntToStr(SizeOf(method)) + ' ' + IntToStr(SizeOf(event)) + ' '
        + IntToStr(SizeOf(v)));
  Print(IntToStr(SizeOf(kinds)) + ' ' + IntToStr(SizeOf(nines)) + ' ' + IntToStr(SizeOf(bytes)) + ' '
        + IntToStr(SizeOf(state)));
end.
