/*
 * Polls for the application's active modal window from a zero-delay timer that rearms itself on
 * every pass, and hands each new window to the oldest queued handler; with none queued, it closes
 * the window and records its class name. The Answer helpers only build such handlers.
 */
#include "ModalWindows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>

ModalWindows::ModalWindows()
{
    QTimer::singleShot(0, this, &ModalWindows::check);
}

void ModalWindows::check()
{
    // Armed again first, so that the windows a handler opens in turn are seen too.
    QTimer::singleShot(0, this, &ModalWindows::check);
    QWidget* window = QApplication::activeModalWidget();
    // A window stays active over many passes, so it is handled once. lastSeen_ is a QPointer and
    // turns null when its window is destroyed.
    if (!window || window == lastSeen_)
        return;
    lastSeen_ = window;
    if (handlers_.isEmpty()) {
        unexpected_ << QString::fromLatin1(window->metaObject()->className());
        window->close();
        return;
    }
    // The handler is taken off the queue before it runs, so a window it opens with a blocking exec
    // goes to the next handler.
    const Handler handler = handlers_.takeFirst();
    handler(window);
}

namespace Answer {

ModalWindows::Handler chooseFile(const QString& fileName)
{
    return [fileName](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog) {
            window->close();
            return;
        }
        dialog->selectFile(fileName);
        static_cast<QDialog*>(dialog)->accept();
    };
}

ModalWindows::Handler close(std::function<void(QWidget*)> read)
{
    return [read](QWidget* window) {
        if (read)
            read(window);
        window->close();
    };
}

ModalWindows::Handler trigger(const QString& actionName)
{
    return [actionName](QWidget* window) {
        if (auto* action = window->findChild<QAction*>(actionName))
            action->trigger();
        else
            window->close();
    };
}

} // namespace Answer
