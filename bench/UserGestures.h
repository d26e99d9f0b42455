#pragma once

#include "widgets/DataGrid.h"
#include "widgets/GridHeader.h"
#include "widgets/GridView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Waits for the first painting of a widget after a gesture.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget* widget)
        : widget_(widget)
    {
        widget->installEventFilter(this);
    }

    void reset() { painted_ = false; }
    // Runs the event loop until the widget has painted (ten seconds at most), then until the
    // loop has nothing left to do.
    void waitForPaintedIdle()
    {
        if (!painted_) {
            QEventLoop loop;
            loop_ = &loop;
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            loop_ = nullptr;
        }
        QCoreApplication::processEvents();
    }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            painted_ = true;
            if (loop_)
                QTimer::singleShot(0, loop_, &QEventLoop::quit);
        }
        return false;
    }

private:
    QWidget* widget_;
    QEventLoop* loop_ = nullptr;
    bool painted_ = false;
};

// Seconds from the gesture (real mouse and key events) to the widget painted and the event
// loop idle.
template <class Gesture> double secondsToPaintedIdle(PaintWatcher& watcher, Gesture gesture)
{
    watcher.reset();
    QElapsedTimer timer;
    timer.start();
    gesture();
    watcher.waitForPaintedIdle();
    return watcher.painted() ? timer.nsecsElapsed() / 1e9 : -1;
}

// A click on the tab of a page, as a person chooses it.
inline void clickTab(QTabWidget& tabs, QWidget* page)
{
    QTabBar* bar = tabs.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs.indexOf(page)).center());
}

// A click on a column's caption, which sorts by it.
inline void clickCaption(widgets::DataGrid& grid, int section)
{
    widgets::GridHeader* header = grid.header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, 4));
}

// Opens a column's filter cell with a click and types the text over what it holds, without
// confirming it.
inline QLineEdit* typeFilter(widgets::DataGrid& grid, int section, const QString& text)
{
    widgets::GridHeader* header = grid.header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() - 4));
    QLineEdit* editor = header->filterEditor(section);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    return editor;
}
