/*
 * Paints a band of fixed height whose texts sit under the table's header sections, each
 * right-aligned in a framed cell. The band keeps no geometry of its own: every paint reads the
 * sections' positions and sizes from the view's horizontal header. Resizing, moving or scrolling
 * the columns only schedules a repaint.
 */
#include "widgets/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace widgets {

GridFooter::GridFooter(QTableView& view, QWidget* parent)
    : QWidget(parent)
    , view_(view)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const auto repaint = [this] { update(); };
    QHeaderView* header = view.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void GridFooter::setTexts(const QHash<int, QString>& texts)
{
    texts_ = texts;
    update();
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QHeaderView* header = view_.horizontalHeader();
    // Cells lie under the columns, which start where the view's rows start.
    const QRect rows = view_.viewport()->geometry().translated(view_.geometry().topLeft() - pos());
    painter.setClipRect(QRect(rows.left(), 0, rows.width(), height()));
    for (auto text = texts_.cbegin(); text != texts_.cend(); ++text) {
        const int section = text.key();
        // A section hidden in the header gets no cell, and the clip keeps cells scrolled off the
        // left edge out of the area beside the rows.
        if (header->isSectionHidden(section))
            continue;
        // The section's position is relative to the scrolled viewport, so it can be negative.
        const QRect cell(rows.left() + header->sectionViewportPosition(section), 2, header->sectionSize(section),
                         height() - 4);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(1, 0, -2, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(cell.adjusted(4, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, text.value());
    }
}

} // namespace widgets
