#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>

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
