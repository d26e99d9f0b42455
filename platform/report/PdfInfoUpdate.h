#pragma once

#include <QByteArray>

namespace report {

struct PdfInfo;

// The PDF document with an incremental update appended whose document information holds the
// items of info that are not empty (the PDF writer leaves out the author and the subject). A
// document whose end does not read as expected is returned unchanged.
QByteArray withDocumentInfo(const QByteArray& document, const PdfInfo& info);

} // namespace report
