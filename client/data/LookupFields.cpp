/*
 * Adds one wide-string lookup field per spec to the data set, converting the spec's Latin-1 names;
 * each result comes from list, matched on listKey, which defaults to ID.
 */
#include "data/LookupFields.h"

#include "db/DataSet.h"

void AddTextLookupFields(db::DataSet& dataSet, std::initializer_list<LookupFieldSpec> lookups)
{
    for (const LookupFieldSpec& lookup : lookups)
        dataSet.addLookupField(QString::fromLatin1(lookup.name), db::FieldType::ftWideString, lookup.size,
                               {QString::fromLatin1(lookup.keyField), lookup.list, QString::fromLatin1(lookup.listKey),
                                QString::fromLatin1(lookup.resultField)});
}
