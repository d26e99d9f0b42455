#include "TypingLimit.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

TypingLimit::TypingLimit(QLineEdit* edit, int maxLength)
    : QValidator(edit)
    , maxLength_(maxLength)
    , before_(edit->text().size())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text.size(); });
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const
{
    // What was typed ends at the cursor: the characters beyond the limit are dropped from it.
    const qsizetype allowed = std::max<qsizetype>(maxLength_, before_);
    const qsizetype excess = std::min<qsizetype>(input.size() - allowed, pos);
    if (excess > 0) {
        input.remove(pos - excess, excess);
        pos -= static_cast<int>(excess);
    }
    return Acceptable;
}

void LiftLengthLimit(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void SetWholeText(QLineEdit* edit, const QString& text)
{
    // The edit validates a set text too: the limit is held off meanwhile.
    const QValidator* limit = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(limit);
    edit->setCursorPosition(0);
}
