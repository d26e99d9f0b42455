#pragma once

#include <QApplication>

// The staff program's application object: sets the look of the windows. A failure that a
// command does not catch reaches the application's error box; the command ends and its
// window stays open.
class TDesktopApplication : public QApplication {
    Q_OBJECT

public:
    TDesktopApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
