#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

// Answers the modal windows that a command opens, in place of a person: each window that
// becomes the active modal one goes to the next handler, which must close it or open
// another. A window with no handler left is closed and noted as unexpected.
class ModalWindows : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(QWidget* window)>;

    ModalWindows();
    void expect(Handler handler) { handlers_ << std::move(handler); }
    bool allHandled() const { return handlers_.isEmpty(); }
    // Class names of the windows that came without a handler.
    const QStringList& unexpected() const { return unexpected_; }

private:
    void check();

    QList<Handler> handlers_;
    QPointer<QWidget> lastSeen_;
    QStringList unexpected_;
};

// Handlers for the usual answers.
namespace Answer {
// Types the file name into a file dialog and confirms it.
ModalWindows::Handler chooseFile(const QString& fileName);
// Closes the window; the function, when given, reads it first.
ModalWindows::Handler close(std::function<void(QWidget*)> read = {});
// Triggers a command of the window by the action's object name.
ModalWindows::Handler trigger(const QString& actionName);
// Hands the window to the action as the class it must be; a window of another class fails the
// test and is closed.
template <typename Window> ModalWindows::Handler with(std::function<void(Window*)> action)
{
    return [action = std::move(action)](QWidget* window) {
        if (auto* typed = qobject_cast<Window*>(window)) {
            action(typed);
            return;
        }
        QTest::qFail(qPrintable(QStringLiteral("unexpected window %1").arg(window->metaObject()->className())),
                     __FILE__, __LINE__);
        window->close();
    };
}
} // namespace Answer
