/*
 * Draws a fixed-size vertical header that marks one row. setMark stores the row and whether it is
 * being inserted, and repaints only when either changes. paintSection draws every section as a
 * normal header section. On the marked row it adds a star for an insert and a filled triangle
 * pointing right otherwise.
 */
#include "widgets/RowIndicator.h"

#include <QPainter>
#include <QPainterPath>

namespace widgets {

RowIndicator::RowIndicator(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(true);
    setHighlightSections(false);
}

void RowIndicator::setMark(int row, bool inserting)
{
    if (row == row_ && inserting == inserting_)
        return;
    row_ = row;
    inserting_ = inserting;
    viewport()->update();
}

QSize RowIndicator::sizeHint() const
{
    // The base measures row numbers, which are never shown.
    return QSize(14, defaultSectionSize());
}

void RowIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    if (logicalIndex != row_)
        return;
    // Saving and restoring keeps this section's pen, brush and antialiasing out of the next
    // section's painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    const QPointF centre = QRectF(rect).center();
    if (inserting_) {
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
    } else {
        QPainterPath arrow;
        // Points (-2.5,-4), (2.5,0) and (-2.5,4) around the centre make a triangle 5 wide and 8
        // high, pointing right.
        arrow.moveTo(centre + QPointF(-2.5, -4));
        arrow.lineTo(centre + QPointF(2.5, 0));
        arrow.lineTo(centre + QPointF(-2.5, 4));
        arrow.closeSubpath();
        painter->drawPath(arrow);
    }
    painter->restore();
}

} // namespace widgets
