#pragma once

#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "ui/UUI.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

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

// A fresh client database with some made-up guests where the program looks for it, the
// database module and the shared settings on it as the program's globals, and the message
// boxes answered by a recording answerer.
class DesktopFixture {
public:
    explicit DesktopFixture(int guests = 0);
    ~DesktopFixture();

    TDesktopSQLModule& module() { return *module_; }
    RecordingAnswerer& answerer() { return answerer_; }
    // A value read from the database file as it stands.
    QVariant scalar(const QString& sql);

private:
    QTemporaryDir dir_;
    QString path_;
    RecordingAnswerer answerer_;
    std::unique_ptr<TDesktopSQLModule> module_;
    std::unique_ptr<TDesktopSharedModule> shared_;
};

// The main of a test executable of windows: the staff program's application object.
#define DESKTOP_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        TDesktopApplication app(argc, argv);                                                                           \
        app.setApplicationName(QStringLiteral("ZOVAR Desktop"));                                                       \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
