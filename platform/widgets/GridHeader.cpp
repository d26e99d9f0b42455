/*
 * Draws a horizontal header whose captions may wrap over several lines, with an optional filter
 * row below them. While closed, the row shows painted filter texts or a prompt. A press in the row
 * opens it, creating a frameless line edit for each filterable section, and placeEditors lays
 * these editors over the sections whenever the sections change. When an editor finishes, its text
 * is stored and filterChanged is emitted if the text differs; then a zero timer closes the row
 * once focus has left every editor.
 */
#include "widgets/GridHeader.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTimer>

namespace widgets {

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionResized, this, &GridHeader::placeEditors);
    connect(this, &QHeaderView::sectionMoved, this, &GridHeader::placeEditors);
    connect(this, &QHeaderView::geometriesChanged, this, &GridHeader::placeEditors);
    // A sort indicator takes room from its caption.
    connect(this, &QHeaderView::sortIndicatorChanged, this, &GridHeader::fitCaptions);
    // A wrapped caption may need another line in a narrower section.
    connect(this, &QHeaderView::sectionResized, this, [this] {
        if (captionLines_ > 1)
            updateGeometry();
    });
    // Editors and texts are keyed by logical index, so a change in the section count drops them
    // all and closes the row.
    connect(this, &QHeaderView::sectionCountChanged, this, [this] {
        qDeleteAll(editors_);
        editors_.clear();
        texts_.clear();
        open_ = false;
    });
}

void GridHeader::setCaptionLines(int lines)
{
    // Any value below one counts as one line.
    captionLines_ = std::max(lines, 1);
    setDefaultAlignment(captionLines_ > 1 ? Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap) : Qt::AlignCenter);
    updateGeometry();
    emit geometriesChanged();
}

void GridHeader::setFilterRow(const QString& prompt)
{
    prompt_ = prompt;
    // The header's height depends on the filter row, so the layout and placeEditors are both told.
    updateGeometry();
    emit geometriesChanged();
}

void GridHeader::setFilterable(int logicalIndex, bool filterable)
{
    if (filterable)
        notFilterable_.remove(logicalIndex);
    else
        notFilterable_.insert(logicalIndex);
}

QHash<int, QString> GridHeader::filterTexts() const
{
    QHash<int, QString> texts;
    for (auto text = texts_.cbegin(); text != texts_.cend(); ++text) {
        if (!text.value().isEmpty())
            texts.insert(text.key(), text.value());
    }
    return texts;
}

void GridHeader::setFilterText(int logicalIndex, const QString& text)
{
    // Stored even for a section without an editor; it is painted on the row while the row is
    // closed.
    texts_.insert(logicalIndex, text);
    if (QLineEdit* editor = editors_.value(logicalIndex))
        editor->setText(text);
    viewport()->update();
}

QString GridHeader::caption(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

QRect GridHeader::captionRect(int logicalIndex, int width) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = QRect(0, 0, width, leastCaptionHeight());
    // Gives the style's label area within a section of the given width at caption height; its
    // width leaves out the margins and any sort indicator.
    return style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
}

int GridHeader::captionWidth(int logicalIndex) const
{
    const QString text = caption(logicalIndex);
    int widest = 0;
    if (captionLines_ > 1) {
        // With several lines only the longest word has to fit, since the others can wrap.
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    } else {
        widest = fontMetrics().horizontalAdvance(text);
    }
    // The margins are measured on a section 200 pixels wider than the text: for a widest word of
    // 80, a label area of 268 within 280 gives margins of 12 and a result of 93.
    const int wide = widest + 200;
    return wide - captionRect(logicalIndex, wide).width() + widest + 1;
}

void GridHeader::fitCaptions()
{
    for (int section = 0; section < count(); ++section) {
        const int least = captionWidth(section);
        // Sections are only ever widened here, never narrowed.
        if (!isSectionHidden(section) && sectionSize(section) < least)
            resizeSection(section, least);
    }
    updateGeometry();
}

int GridHeader::leastCaptionHeight() const
{
    // Never lower than the base header height, with room for every caption line plus 6 pixels.
    return std::max(QHeaderView::sizeHint().height(), captionLines_ * fontMetrics().height() + 6);
}

int GridHeader::captionHeight() const
{
    const int least = leastCaptionHeight();
    int height = least;
    if (captionLines_ == 1)
        return height;
    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section))
            continue;
        const QRect room = captionRect(section, sectionSize(section));
        const QRect text =
            fontMetrics().boundingRect(QRect(0, 0, room.width(), 1000), defaultAlignment(), caption(section));
        // Grows when a caption, wrapped to its label width, needs more than the reserved lines:
        // text 60 high in a label 40 high, with a least height of 46, gives 66.
        height = std::max(height, text.height() + least - room.height());
    }
    return height;
}

int GridHeader::filterHeight() const
{
    return hasFilterRow() ? fontMetrics().height() + 8 : 0;
}

QSize GridHeader::sizeHint() const
{
    return QSize(QHeaderView::sizeHint().width(), captionHeight() + filterHeight());
}

bool GridHeader::inFilterRow(const QPoint& position) const
{
    // Everything below the captions belongs to the filter row.
    return hasFilterRow() && position.y() >= captionHeight();
}

bool GridHeader::showsPrompt() const
{
    // The prompt stands in for the whole row only while it is closed and no section has a text.
    return hasFilterRow() && !open_ && filterTexts().isEmpty();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!hasFilterRow()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QRect caption = rect;
    caption.setHeight(captionHeight());
    // The style leaves the painter clipped to the caption.
    painter->save();
    QHeaderView::paintSection(painter, caption, logicalIndex);
    painter->restore();
    // The filter cell fills the rest of the section below its caption.
    const QRect filter(rect.left(), caption.bottom() + 1, rect.width(), filterHeight());
    painter->fillRect(filter, palette().color(QPalette::Base));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(filter.bottomLeft(), filter.bottomRight());
    // While the prompt runs across the row, no section dividers are drawn through it.
    if (!showsPrompt())
        painter->drawLine(filter.topRight(), filter.bottomRight());
    const QString text = texts_.value(logicalIndex);
    // Once the row is open, editors cover it, so texts are painted only while it is closed.
    if (!open_ && !text.isEmpty()) {
        painter->setPen(palette().color(QPalette::Text));
        painter->drawText(filter.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void GridHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (!showsPrompt())
        return;
    // Scrolling sideways moves what was painted and paints only the uncovered strip: the
    // prompt, which stays in place across the sections, is then painted again whole.
    if (offset() != promptOffset_) {
        promptOffset_ = offset();
        viewport()->update();
    }
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRect row(0, captionHeight(), viewport()->width(), filterHeight());
    painter.drawText(row.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, prompt_);
}

void GridHeader::changeEvent(QEvent* event)
{
    QHeaderView::changeEvent(event);
    // A new font or style changes how wide the captions are.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitCaptions();
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    if (!inFilterRow(event->position().toPoint())) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    // The press is taken here, so a click in the row neither sorts nor starts a drag; release,
    // double click and move are kept from the base class in the same way.
    openFilterRow(logicalIndexAt(event->position().toPoint()));
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (!inFilterRow(event->position().toPoint()))
        QHeaderView::mouseReleaseEvent(event);
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!inFilterRow(event->position().toPoint()))
        QHeaderView::mouseDoubleClickEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    if (!inFilterRow(event->position().toPoint()))
        QHeaderView::mouseMoveEvent(event);
}

void GridHeader::openFilterRow(int logicalIndex)
{
    if (!hasFilterRow())
        return;
    open_ = true;
    for (int section = 0; section < count(); ++section) {
        // Editors kept from an earlier opening are reused, since editors_ is cleared only when the
        // section count changes; filterable sections with no editor yet get one here.
        if (editors_.contains(section) || notFilterable_.contains(section))
            continue;
        auto* editor = new QLineEdit(viewport());
        editor->setFrame(false);
        editor->setText(texts_.value(section));
        connect(editor, &QLineEdit::editingFinished, this, [this, section] { editorDone(section); });
        editors_.insert(section, editor);
    }
    placeEditors();
    // Only the clicked section's editor takes focus; outside every section logicalIndexAt gives
    // -1, which matches no editor.
    if (QLineEdit* editor = editors_.value(logicalIndex))
        editor->setFocus(Qt::MouseFocusReason);
    viewport()->update();
}

void GridHeader::placeEditors()
{
    for (auto editor = editors_.cbegin(); editor != editors_.cend(); ++editor) {
        const int section = editor.key();
        // Editors stay hidden while the row is closed or their section is hidden.
        if (!open_ || isSectionHidden(section)) {
            editor.value()->hide();
            continue;
        }
        // The one-pixel inset on each side keeps the section dividers visible.
        editor.value()->setGeometry(sectionViewportPosition(section) + 1, captionHeight(), sectionSize(section) - 2,
                                    filterHeight() - 1);
        editor.value()->show();
    }
}

void GridHeader::editorDone(int logicalIndex)
{
    const QString text = editors_.value(logicalIndex)->text();
    if (texts_.value(logicalIndex) != text) {
        texts_.insert(logicalIndex, text);
        emit filterChanged();
    }
    // The focus moves on after this: close the row once it has left every filter cell.
    QTimer::singleShot(0, this, &GridHeader::closeFilterRowWhenLeft);
}

void GridHeader::closeFilterRowWhenLeft()
{
    const QWidget* focus = QApplication::focusWidget();
    for (const QLineEdit* editor : std::as_const(editors_)) {
        // Focus that has moved on to another filter editor keeps the row open.
        if (editor == focus)
            return;
    }
    open_ = false;
    placeEditors();
    viewport()->update();
}

} // namespace widgets
