// Run errors caught and reported by the page
function SafeDiv(A, B: Integer): Integer;
begin
  try
    Result := A div B;
  except
    Print('errore: ' + ExceptionParam);
    Result := 0;
  end;
end;

function ParseQty(const S: string): Integer;
begin
  try
    Result := StrToInt(S);
  except
    Result := -1;
  end;
end;

var
  L: TStringList;
  A: array of Integer;
begin
  Print(IntToStr(SafeDiv(10, 3)));
  Print(IntToStr(SafeDiv(10, 0)));
  Print(IntToStr(ParseQty('12')) + ' ' + IntToStr(ParseQty('1a')));
  try
    RaiseException(erCustomError, 'camera occupata');
  except
    Print('custom: ' + ExceptionParam);
  end;
  L := TStringList.Create;
  try
    try
      Print(L[3]);
    except
      Print('lista: ' + ExceptionParam);
    end;
  finally
    L.Free;
    Print('liberata');
  end;
  SetLength(A, 2);
  try
    A[5] := 1;
  except
    Print('array: ' + ExceptionParam);
  end;
  try
    Print(IntToStr(StrToInt('x')));
  except
    Print(ExceptionParam);
  end;
  try
    try
      RaiseException(erCustomError, 'interno');
    finally
      Print('finally prima');
    end;
  except
    Print('poi except');
  end;
  Print('fine');
end.
