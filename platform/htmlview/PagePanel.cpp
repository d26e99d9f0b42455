/*
 * Forwards a widget's paint events and left-button releases to the handlers given at construction;
 * ObjectPanel is a frame drawn as a box.
 */
#include "htmlview/PagePanel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace htmlview {

PagePanel::PagePanel(PaintHandler paint, ClickHandler click)
    : paint_(std::move(paint))
    , click_(std::move(click))
{
}

void PagePanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paint_(painter, event->rect());
}

void PagePanel::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from reaching the parent, which would otherwise receive the
    // release.
    event->accept();
}

void PagePanel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The position is in this widget's coordinates.
    if (event->button() == Qt::LeftButton)
        click_(event->position().toPoint());
}

ObjectPanel::ObjectPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
}

} // namespace htmlview
