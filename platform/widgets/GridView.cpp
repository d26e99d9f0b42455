/*
 * Extends the table view with an empty-grid text, cell hints and access to the open editor. After
 * the base paints, paintEvent draws the empty text, but only when a model is set and has no
 * top-level rows. viewportEvent turns each tooltip event into a plain-text hint of a cell's whole
 * text when the cell cuts it. cellEditor finds the open editor among the viewport's visible direct
 * children, and commitCellEditor and closeCellEditor hand it to the base's commitData and
 * closeEditor.
 */
#include "widgets/GridView.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

namespace widgets {

GridView::GridView(QWidget* parent)
    : QTableView(parent)
{
}

void GridView::setEmptyText(const QString& text)
{
    emptyText_ = text;
    // Repaints at once, so a new text shows even when no model signal follows.
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent* event)
{
    // The base paints first so the text lands on top of the empty grid; rowCount() is asked of the
    // root index only.
    QTableView::paintEvent(event);
    if (emptyText_.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // A band one text line plus 8 pixels high, starting 4 pixels down: a 16-pixel font gives a
    // band from y 4 to y 28, centred across the viewport's width.
    const QRect line(0, 4, viewport()->width(), fontMetrics().height() + 8);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, emptyText_);
}

bool GridView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.data().toString();
    const QRect cell = visualRect(index);
    // A one-line cell cuts a text of several lines too.
    const bool cut =
        text.contains(u'\n') || text.contains(u'\r') || fontMetrics().horizontalAdvance(text) > cell.width() - 6;
    // A cell may hold a server's text: shown as it is, never as a page.
    if (index.isValid() && cut) {
        QString lines = text;
        // CR LF pairs and lone CRs become LF, so convertFromPlainText breaks each line once.
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(lines), viewport(), cell);
    }
    else
        QToolTip::hideText();
    // Tooltip events are always consumed here, so the base view never shows a hint of its own.
    return true;
}

QWidget* GridView::cellEditor() const
{
    // Outside EditingState no viewport child is taken for an editor.
    if (state() != EditingState)
        return nullptr;
    // Editors are the viewport's own children; one that was closed is hidden until it goes.
    const auto children = viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (!child->isHidden())
            return child;
    }
    return nullptr;
}

void GridView::commitCellEditor()
{
    if (QWidget* editor = cellEditor())
        commitData(editor);
}

void GridView::closeCellEditor()
{
    if (QWidget* editor = cellEditor())
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex cell = currentIndex();
    // Only outside editing, so Delete inside an open editor still works on its text; the cell gets
    // a null QVariant through EditRole.
    if (event->key() == Qt::Key_Delete && state() != EditingState && (cell.flags() & Qt::ItemIsEditable)) {
        model()->setData(cell, QVariant(), Qt::EditRole);
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace widgets
