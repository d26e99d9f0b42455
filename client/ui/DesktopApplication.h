#pragma once

#include "widgets/Application.h"

// The staff program's application object. A failure that a command does not catch reaches
// the application's error box; the command ends and its window stays open.
class TDesktopApplication : public widgets::Application {
    Q_OBJECT

public:
    TDesktopApplication(int& argc, char** argv);

protected:
    void showUncaughtFailure(const QString& message) override;
};
