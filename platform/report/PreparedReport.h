#pragma once

#include "report/Layout.h"

#include <QImage>
#include <QLineF>
#include <QSizeF>
#include <variant>
#include <vector>

namespace report {

// A report laid out into pages: every item at its place on its page, in millimetres from the
// page's top-left corner, with its texts evaluated.

struct PreparedText {
    QRectF rect;
    QString text;
    TextStyle style;
};

struct PreparedLine {
    QLineF line;
    double width = 0.26;
    QColor color = Qt::black;
};

struct PreparedShape {
    QRectF rect;
    ShapeKind kind = ShapeKind::Rectangle;
    double lineWidth = 0.26;
    QColor color = Qt::black;
    QColor fill;
};

struct PreparedPicture {
    QRectF rect;
    QImage image;
    bool keepAspect = true;
};

using PreparedItem = std::variant<PreparedText, PreparedLine, PreparedShape, PreparedPicture>;

struct PreparedPage {
    QSizeF size; // millimetres
    std::vector<PreparedItem> items;
};

// A heading of the report's outline that leads to a place in the pages.
struct OutlineEntry {
    QString text;
    int level = 0; // 0 for the outermost
    int page = 0;  // from 0
    double top = 0;
};

struct PreparedReport {
    std::vector<PreparedPage> pages;
    // Empty when the layout defines none.
    std::vector<OutlineEntry> outline;
};

} // namespace report
