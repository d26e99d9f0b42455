#pragma once

#include <initializer_list>

namespace db {
class DataSet;
}

// A text lookup field: the resultField of the row of list whose listKey equals keyField.
struct LookupFieldSpec {
    const char* name;
    int size;
    db::DataSet* list;
    const char* keyField;
    const char* resultField;
    const char* listKey = "ID";
};

void AddTextLookupFields(db::DataSet& dataSet, std::initializer_list<LookupFieldSpec> lookups);
