#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>

namespace htmlview {

// The widget the page is painted on, parent of the page's editors and panels.
class PagePanel : public QWidget {
    Q_OBJECT

public:
    using PaintHandler = std::function<void(QPainter& painter, const QRect& exposed)>;
    using ClickHandler = std::function<void(const QPoint& position)>;

    PagePanel(PaintHandler paint, ClickHandler click);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PaintHandler paint_;
    ClickHandler click_;
};

// The panel the viewer offers for an object tag. Hint is a mark the host may give it.
class ObjectPanel : public QFrame {
    Q_OBJECT

public:
    explicit ObjectPanel(QWidget* parent);

    QString Hint;
};

} // namespace htmlview
