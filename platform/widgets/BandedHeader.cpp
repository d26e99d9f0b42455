/*
 * Draws a horizontal header whose section captions sit beneath rows of band captions. Bands form a
 * tree kept in a flat list, each band holding its parent's index and its depth, and each section
 * maps to the band it lies directly under. The height hint grows with the deepest band. paintEvent
 * lets the base class draw the sections, which paintSection pushes down below their bands, and
 * then paints each band across the span of the visible sections under it.
 */
#include "widgets/BandedHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace widgets {

BandedHeader::BandedHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

int BandedHeader::addBand(const QString& caption, int parentBand)
{
    // bands_.at needs the parent to exist already, so a band is added after its parent; a top band
    // gets level 0 and a band under it level 1.
    const int level = parentBand >= 0 ? bands_.at(parentBand).level + 1 : 0;
    bands_.append({caption, parentBand, level});
    // The height hint depends on the number of levels, so the layout must ask for it again.
    updateGeometry();
    return static_cast<int>(bands_.size()) - 1;
}

void BandedHeader::setSectionBand(int logicalIndex, int band)
{
    // The list grows on demand, new entries set to -1; setting section 3 on an empty list gives
    // [-1, -1, -1, band].
    if (sectionBands_.size() <= logicalIndex)
        sectionBands_.resize(logicalIndex + 1, -1);
    sectionBands_[logicalIndex] = band;
    viewport()->update();
}

int BandedHeader::sectionBand(int logicalIndex) const
{
    // value gives -1 for sections never set.
    return sectionBands_.value(logicalIndex, -1);
}

int BandedHeader::rowHeight() const
{
    return fontMetrics().height() + 8;
}

int BandedHeader::levels() const
{
    // Levels counts rows: the deepest level plus one, and 0 with no bands.
    int levels = 0;
    for (const Band& band : bands_)
        levels = std::max(levels, band.level + 1);
    return levels;
}

QSize BandedHeader::sizeHint() const
{
    // One row per band level plus one for the section captions; two levels with 20-pixel rows give
    // 60 pixels.
    return QSize(QHeaderView::sizeHint().width(), (levels() + 1) * rowHeight());
}

bool BandedHeader::isUnder(int logicalIndex, int band) const
{
    // Walks up the parent chain from the section's own band; the loop ends at a top band, whose
    // parent is -1.
    for (int above = sectionBand(logicalIndex); above >= 0; above = bands_.at(above).parent) {
        if (above == band)
            return true;
    }
    return false;
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The caption lies below the band rows that the section's bands take.
    const int band = sectionBand(logicalIndex);
    // A section directly under a level-1 band starts two rows down; a section under no band keeps
    // top 0 and spans the whole height.
    const int top = band >= 0 ? (bands_.at(band).level + 1) * rowHeight() : 0;
    QHeaderView::paintSection(painter, rect.adjusted(0, top, 0, 0), logicalIndex);
}

void BandedHeader::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the bands drawn afterwards lie over its section drawing.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (int band = 0; band < bands_.size(); ++band)
        paintBand(&painter, band);
}

void BandedHeader::paintBand(QPainter* painter, int band) const
{
    // left and right collect the outer edges of the visible sections under the band, -1 while none
    // has been found.
    int left = -1;
    int right = -1;
    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section) || !isUnder(section, band))
            continue;
        const int start = sectionViewportPosition(section);
        left = left < 0 ? start : std::min(left, start);
        right = std::max(right, start + sectionSize(section));
    }
    // A band with no visible section under it is not drawn.
    if (left < 0)
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(left, bands_.at(band).level * rowHeight(), right - left, rowHeight());
    option.section = band;
    option.text = bands_.at(band).caption;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

} // namespace widgets
