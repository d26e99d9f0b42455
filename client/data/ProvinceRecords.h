#pragma once

#include "data/UObjCamere.h"
#include "data/UObjPrezzi.h"

namespace db {
class DataSet;
}

// The room record of the current row of the rooms table, stamped with the time of the send.
TCameraObj CameraFromRow(const db::DataSet& rooms);
// The price record of the current row of the price table, stamped with the time of the send.
TPrezzoObj PrezzoFromRow(const db::DataSet& prices);
