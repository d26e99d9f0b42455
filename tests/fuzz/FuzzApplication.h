#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <cstdlib>

// Fontconfig keeps what it reads for the life of the process: no leak of the page's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

// Closes every dialog as soon as it shows, in place of a person: a script's message box or
// the window of compile messages would otherwise wait for ever.
class ModalCloser : public QObject {
public:
    ModalCloser() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QDialog*>(watched))
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

// The offscreen application of the targets that build windows, with its closer of dialogs.
// Neither is ever freed: Qt's own globals are gone when the exit handlers would run.
inline void startFuzzApplication(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv);
    new ModalCloser;
}
