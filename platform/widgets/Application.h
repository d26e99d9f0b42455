#pragma once

#include <QApplication>

namespace widgets {

// The application object of a program: Qt's own texts (standard buttons, file dialogs) and
// the default locale (month names, numbers) are Italian, file dialogs show their columns
// whole, every window carries the program's icon and has the toolkit's look, and a failure
// that no command catches (the toolkit's failures included) is shown by showUncaughtFailure,
// after which the program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv, const QString& iconPath);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    virtual void showUncaughtFailure(const QString& message) = 0;
};

} // namespace widgets
