#pragma once

#include "pascalscript/Engine.h"

namespace db {
class DataSet;
}

namespace pascalscript {

// The data-set classes: TDataset, TField and TFields over platform/db data sets, with the
// types TFieldType and TDataSetState.
Plugin dataSetPlugin();

// A data set as a script value of class TDataset. An owned data set is the script's: Free
// (or the last reference) deletes it.
Value dataSetValue(CallContext& context, db::DataSet* dataSet, bool owned);

} // namespace pascalscript
