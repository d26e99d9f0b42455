#pragma once

#include <QValidator>

class QLineEdit;

// Limits what a person types into the edit to a number of characters, as a maximum length
// does, but leaves whole the texts that the page, a restore or a script sets, however long.
// Typing into a text longer than the limit may replace characters, never add any.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* edit, int maxLength);

    State validate(QString& input, int& pos) const override;

private:
    int maxLength_;
    qsizetype before_ = 0; // the length of the text before the change being validated
};

// No silent cut of set texts: an edit holds any length unless typing is limited.
void LiftLengthLimit(QLineEdit* edit);
// Sets the whole text, past any typing limit, showing its beginning.
void SetWholeText(QLineEdit* edit, const QString& text);
