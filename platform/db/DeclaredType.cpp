/*
 * Maps a column's declared SQL type text to a field type and size, matching exact names first and
 * then falling back on substrings of the name.
 */
#include "db/DeclaredType.h"

namespace db {

DeclaredFieldType fieldTypeOfDeclared(const QString& declaredType, bool autoIncrement)
{
    const QString upper = declaredType.trimmed().toUpper();
    const qsizetype open = upper.indexOf(u'(');
    const QString base = (open < 0 ? upper : upper.left(open)).trimmed();
    // Size is the first number in parentheses: "VARCHAR(40)" gives base VARCHAR and 40, and
    // "DECIMAL(10,2)" gives 10. No parentheses, or no number, gives 0.
    const int size = open < 0 ? 0 : upper.mid(open + 1).section(u')', 0, 0).section(u',', 0, 0).trimmed().toInt();

    if (base == u"INTEGER" || base == u"INT" || base == u"LONG")
        return {autoIncrement ? FieldType::ftAutoInc : FieldType::ftInteger, 0};
    if (base == u"SMALLINT" || base == u"SHORT")
        return {FieldType::ftSmallint, 0};
    if (base == u"BIGINT")
        return {FieldType::ftLargeint, 0};
    if (base == u"BIT" || base == u"BOOLEAN" || base == u"YESNO")
        return {FieldType::ftBoolean, 0};
    if (base == u"CURRENCY" || base == u"MONEY")
        return {FieldType::ftCurrency, 0};
    if (base == u"DATETIME" || base == u"DATE" || base == u"TIME" || base == u"TIMESTAMP")
        return {FieldType::ftDateTime, 0};
    // A text name without a positive size, such as plain TEXT, falls through to the memo rule
    // below.
    if ((base == u"VARCHAR" || base == u"NVARCHAR" || base == u"CHAR" || base == u"NCHAR" || base == u"TEXT") &&
        size > 0)
        return {FieldType::ftWideString, size};
    // Substring rules follow the exact ones, so names like TINYINT or MEDIUMINT become integers,
    // as does any other name containing INT.
    if (base.contains(u"INT"))
        return {FieldType::ftInteger, 0};
    if (base.contains(u"CHAR") || base.contains(u"CLOB") || base.contains(u"TEXT") || base == u"MEMO")
        return {FieldType::ftWideMemo, 0};
    // An empty declaration counts as blob; any name left over, such as DOUBLE, REAL or DECIMAL,
    // becomes float.
    if (base.isEmpty() || base.contains(u"BLOB") || base.contains(u"BINARY"))
        return {FieldType::ftBlob, 0};
    return {FieldType::ftFloat, 0};
}

} // namespace db
