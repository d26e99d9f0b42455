#pragma once

#include "ModuleFixture.h"
#include "ui/UUI.h"

#include <QStringList>

// Answers the message boxes in place of a person and records what they said.
class RecordingAnswerer : public MessageBoxAnswerer {
public:
    bool askConfirmation(const QString& question) override
    {
        questions << question;
        return consent;
    }
    void showInformation(const QString& text) override { notes << text; }
    void showError(const QString& message) override { errors << message; }

    bool consent = false;
    QStringList questions;
    QStringList notes;
    QStringList errors;
};

// The module fixture with some guests, its database module as the program's global, and the
// message boxes answered by a recording answerer.
class DesktopFixture : public ModuleFixture {
public:
    explicit DesktopFixture(int guests = 0);
    ~DesktopFixture() override;

    // The global follows the module opened again.
    TDesktopSQLModule& open() override;

    RecordingAnswerer& answerer() { return answerer_; }

private:
    RecordingAnswerer answerer_;
};

// Writes the program's ini file; a null content removes it.
void WriteDesktopIni(const QByteArray& content);
// The window's idle moment: the enabling rules run.
void Idle();

// The main of a test executable of windows: the staff program's application object.
#define DESKTOP_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        TDesktopApplication app(argc, argv);                                                                           \
        app.setApplicationName(QStringLiteral("ZOVAR Desktop"));                                                       \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
