#pragma once

#include "widgets/Application.h"

// The administration program's application object: a failure that no command catches
// reaches the error box, and the program goes on.
class TDbaApplication : public widgets::Application {
    Q_OBJECT

public:
    TDbaApplication(int& argc, char** argv);

protected:
    void showUncaughtFailure(const QString& message) override;
};
