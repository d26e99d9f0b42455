#pragma once

#include "report/Expression.h"

#include <vector>

namespace report {

// The content of a text object: plain text with expressions in square brackets, such as
// "[frxGuestData.Cognome] [frxGuestData.Nome]". An expression ends at the first "]" outside
// its quoted texts. A "[" that no such expression follows prints as it is ("[vedi retro",
// "[[frxGuestData.Nome]]" prints the name in brackets); "['[']" always prints a "[".
class TextTemplate {
public:
    TextTemplate() = default;
    static TextTemplate parse(const QString& text);

    const QString& text() const { return text_; }
    QStringList dataSetNames() const;
    // The text with each expression replaced by its value's text (dates and numbers by format).
    // An ExpressionError names the expression; other failures pass unchanged.
    QString evaluate(ExpressionContext& context, const QString& format) const;

private:
    void appendLiteral(const QString& literal);

    struct Part {
        QString literal;
        Expression expression; // empty for a literal part
    };
    std::vector<Part> parts_;
    QString text_;
};

} // namespace report
