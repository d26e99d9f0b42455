#pragma once

#include "report/PreparedReport.h"

#include <QPageLayout>

class QPainter;

namespace report {

// The paper a page needs: its own size, without margins.
QPageLayout pageLayout(const PreparedPage& page);

// Paints a prepared page with its top-left corner at the painter's origin, one millimetre being
// as long as on the painter's device (fonts and lengths follow the device's resolution and the
// painter's transformation).
void paintPage(QPainter& painter, const PreparedPage& page);

} // namespace report
