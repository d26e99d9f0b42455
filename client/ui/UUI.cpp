/*
 * Routes each message box either to the test answerer set through SetMessageBoxAnswerer or to a
 * modal QMessageBox that showBox builds on the stack. When an answerer is set, no box is built and
 * its answer is returned as is. Otherwise showBox shows the text as plain text and returns the
 * button pressed, and boxes with a No button can be ended only by one of their buttons.
 */
#include "ui/UUI.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// Shared by every function below and not owned: the caller keeps it alive until it sets another
// one or nullptr.
MessageBoxAnswerer* answerer = nullptr;

// Keeps a question open until one of its buttons answers it: Escape and closing the window
// do nothing.
class AnswerRequired : public QObject {
public:
    // A close request is ignored and eaten, and a key press matching the platform's Cancel
    // sequence is eaten; every other event passes on because the result is false.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
    }
};

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, QCoreApplication::applicationName(), text, buttons);
    // Texts may come from the server: shown as they are, never as a page.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // The filter lives on this stack frame, which outlasts exec, so the box never calls a
    // destroyed filter.
    AnswerRequired answerRequired;
    // Only Yes/No boxes lose their close box and get the filter; OK boxes still close with Escape
    // or the close box.
    if (buttons.testFlag(QMessageBox::No)) {
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        box.installEventFilter(&answerRequired);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void SetMessageBoxAnswerer(MessageBoxAnswerer* newAnswerer)
{
    answerer = newAnswerer;
}

bool AskConfirmation(const QString& question)
{
    if (answerer)
        return answerer->askConfirmation(question);
    // Yes is the default button, so Enter confirms; any other result, No included, gives false.
    return showBox(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

bool AskQuestion(const QString& question)
{
    if (answerer)
        return answerer->askQuestion(question);
    return showBox(QMessageBox::Information, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void ShowInformation(const QString& text)
{
    if (answerer) {
        answerer->showInformation(text);
        return;
    }
    showBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowApplicationError(const QString& message)
{
    if (answerer) {
        answerer->showError(message);
        return;
    }
    showBox(QMessageBox::Critical, message, QMessageBox::Ok, QMessageBox::Ok);
}
