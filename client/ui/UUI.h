#pragma once

#include <QString>

// The message boxes every window uses. Each is modal, takes the application title as
// caption and has its first button as the default.

// Yes/No with a warning icon; true exactly for Yes.
bool AskConfirmation(const QString& question);
// Yes/No with an information icon; true exactly for Yes.
bool AskQuestion(const QString& question);
// OK with an information icon.
void ShowInformation(const QString& text);
// The application's error box: the message with a stop icon.
void ShowApplicationError(const QString& message);

// What ReadVersionInfo finds in a program file's version block.
struct TUIVersionInfo {
    QString FileType;
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyRight;
    QString LegalTradeMarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString SpecialBuildStr;
    QString PrivateBuildStr;
    QString FileFunction;
    bool DebugBuild = false;
    bool PreRelease = false;
    bool SpecialBuild = false;
    bool PrivateBuild = false;
    bool Patched = false;
    bool InfoInferred = false;
};

// Fills info from the file's version block. A missing or foreign file, or one without a
// block, leaves what cannot be read empty or false; it never fails.
void ReadVersionInfo(const QString& fileName, TUIVersionInfo& info);

// Lets tests answer the boxes in place of a person.
class MessageBoxAnswerer {
public:
    virtual ~MessageBoxAnswerer() = default;
    virtual bool askConfirmation(const QString& question) = 0;
    // Answered as a confirmation unless a test tells the two apart.
    virtual bool askQuestion(const QString& question) { return askConfirmation(question); }
    virtual void showInformation(const QString& text) = 0;
    virtual void showError(const QString& message) = 0;
};

// nullptr gives the real boxes back.
void SetMessageBoxAnswerer(MessageBoxAnswerer* answerer);
