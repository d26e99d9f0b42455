/*
 * Defines the fixed column layout of the Province guest table and writes values into its columns.
 * String values are narrowed to what the single-byte code page can represent before being set as
 * text; other types and nulls go in unchanged.
 */
#include "data/ProvinceGuestTable.h"

#include "db/Field.h"
#include "db/MemTable.h"

#include "sysutils/AnsiCodePage.h"

#include <algorithm>

void DefineProvinceGuestTable(db::MemTable& table)
{
    using db::FieldType;
    struct Column {
        const char* name;
        FieldType type;
        int size;
    };
    // The order here is the table's column order; a size of 0 is given to every column that is not
    // a string.
    static const Column columns[] = {
        {"CodiceIdentificativo", FieldType::ftString, 50},
        {"TipoAlloggiamento", FieldType::ftString, 50},
        {"DataArrivo", FieldType::ftDateTime, 0},
        {"DataPartenza", FieldType::ftDateTime, 0},
        {"DataNascita", FieldType::ftDateTime, 0},
        {"ComuneResidenza", FieldType::ftString, 50},
        {"ProvinciaResidenza", FieldType::ftString, 2},
        {"RegioneResidenza", FieldType::ftString, 3},
        {"StatoResidenza", FieldType::ftString, 10},
        {"DataInvio", FieldType::ftDateTime, 0},
        {"Tipologia", FieldType::ftInteger, 0},
        {"Sesso", FieldType::ftInteger, 0},
        {"CodComuneNascita", FieldType::ftString, 9},
        {"SiglaProvNascita", FieldType::ftString, 2},
        {"CodStatoNascita", FieldType::ftString, 9},
        {"CodCittadinanza", FieldType::ftString, 9},
        {"CodComuneResidenza", FieldType::ftString, 9},
        {"SiglaProvResidenza", FieldType::ftString, 2},
        {"CodStatoResidenza", FieldType::ftString, 9},
        {"TipoTurismo", FieldType::ftString, 30},
        {"Camera", FieldType::ftString, 25},
        {"CamereOccup", FieldType::ftInteger, 0},
        {"CamereDisp", FieldType::ftInteger, 0},
        {"LettiDisp", FieldType::ftInteger, 0},
        {"TassaDiSoggiorno", FieldType::ftInteger, 0},
        {"MezzoTrasporto", FieldType::ftString, 30},
        {"Modo", FieldType::ftInteger, 0},
    };
    // Existing definitions are cleared first, so a second call redefines the columns instead of
    // adding them again.
    table.clearFieldDefs();
    for (const Column& column : columns)
        table.addFieldDef(QString::fromLatin1(column.name), column.type, column.size);
}

void SetProvinceGuestValue(db::Field& field, const QVariant& value)
{
    // Nulls and non-string columns skip the text path, so a null stays null instead of becoming an
    // empty text.
    if (field.type() != db::FieldType::ftString || value.isNull()) {
        field.setValue(value);
        return;
    }
    const QString text = value.toString();
    // Pure ASCII text is set directly without conversion: "Rossi" goes straight in, while "Città"
    // passes through ansiRepresentable first.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        field.setText(text);
        return;
    }
    field.setText(sysutils::ansiRepresentable(text));
}
