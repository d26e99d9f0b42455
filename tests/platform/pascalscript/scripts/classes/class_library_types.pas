var
  align: TAlignment;
  op: TOperation;
  state: TComponentState;
  notify: TNotifyEvent;
  getStr: TGetStrProc;
  list: TStringList;
  c: TComponent;

procedure Notified(Sender: TObject);
begin
  Print('notified ' + TComponent(Sender).Name);
end;

procedure GotString(const S: string);
begin
  Print('got ' + S);
end;

procedure ListChanged(Sender: TObject);
begin
  Print('list changed');
end;

begin
  align := taCenter;
  op := opRemove;
  Print(IntToStr(Ord(align)) + IntToStr(Ord(op)));
  state := [csLoading, csUpdating];
  if (csUpdating in state) and not (csDestroying in state) then
    Print('state');
  c := TComponent.Create(nil);
  c.Name := 'Comp';
  notify := @Notified;
  notify(c);
  getStr := @GotString;
  getStr('x');
  Print(IntToStr(c.DesignInfo));
  c.DesignInfo := 42;
  Print(IntToStr(c.DesignInfo));
  c.Free;
  // The lists keep their change events but do not call them.
  list := TStringList.Create;
  list.OnChange := @ListChanged;
  list.OnChanging := @ListChanged;
  list.Add('a');
  list.Text := 'b';
  list.Sorted := True;
  list.Clear;
  list.OnChange := nil;
  list.Free;
  Print('done');
end.
