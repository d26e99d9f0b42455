#pragma once

#include <QVariant>
#include <vector>

namespace db {

// The cells of one row: its data columns, then its calculated fields.
using Row = std::vector<QVariant>;

} // namespace db
