#pragma once

#include "report/PreparedReport.h"

#include <QString>

namespace report {

// Prepared reports kept in a file of our own form, to be shown or printed again later: a
// signature, a version, then the pages and the outline. Saving writes a temporary file and
// puts it in place when complete. A file that cannot be written or read, or that is not a
// saved report, raises an Italian message naming it.
void savePreparedReport(const PreparedReport& report, const QString& fileName);
PreparedReport loadPreparedReport(const QString& fileName);

} // namespace report
