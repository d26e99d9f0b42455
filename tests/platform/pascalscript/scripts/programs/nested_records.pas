// A structure with its address and contact, records inside records
type
  TAddress = record
    Street: string;
    Zip: string;
    Town: string;
  end;
  TContact = record
    Phone, Mail: string;
  end;
  TStructure = record
    Code: string;
    Name: string;
    Address: TAddress;
    Contact: TContact;
    Stars: Integer;
  end;

function AddressText(const A: TAddress): string;
begin
  Result := A.Street + ', ' + A.Zip + ' ' + A.Town;
end;

procedure Move(var S: TStructure; const NewTown: string);
begin
  S.Address.Town := NewTown;
  S.Address.Zip := '00000';
end;

var S, T: TStructure;
begin
  S.Code := '022205-ALB-00012';
  S.Name := 'Albergo Sole';
  S.Address.Street := 'Via Garibaldi 3';
  S.Address.Zip := '38122';
  S.Address.Town := 'Trento';
  S.Contact.Phone := '0461 000000';
  S.Stars := 3;
  Print(S.Name + ' - ' + AddressText(S.Address));
  T := S;
  Move(T, 'Rovereto');
  Print(AddressText(S.Address));
  Print(AddressText(T.Address));
  Print('[' + T.Contact.Mail + '] ' + T.Contact.Phone + ' ' + StringOfChar('*', T.Stars));
end.
