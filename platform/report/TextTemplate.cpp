/*
 * Splits a text object's content once, at parse time, into literal parts and bracketed
 * expressions, so evaluation only joins literals with the value texts of the expressions.
 * closingBrackets first works out, for every position, where an expression opened there would end.
 * parse then walks the text from "[" to "[" with that table and Expression::parse, keeping
 * adjacent literals merged into one part.
 */
#include "report/TextTemplate.h"

#include "report/ValueText.h"

namespace report {

namespace {

// For each position, where an expression starting there ends: its first "]" outside quoted
// texts, -1 when none closes it. Read backwards once, so texts full of "[" cost no more.
std::vector<qsizetype> closingBrackets(const QString& text)
{
    // One slot past the end stays -1, so the lookups at i + 1 and just after a final quote need no
    // bounds check.
    std::vector<qsizetype> closing(static_cast<std::size_t>(text.size()) + 1, -1);
    qsizetype nextSingleQuote = -1;
    qsizetype nextDoubleQuote = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        const auto at = [&](qsizetype position) { return closing[static_cast<std::size_t>(position)]; };
        qsizetype& here = closing[static_cast<std::size_t>(i)];
        if (c == u']') {
            here = i;
        } else if (c == u'\'') {
            // A quote jumps over its quoted text: its entry is the one just after the next
            // matching quote, or -1 when the quote is never closed. In "'a]'b]" position 0 gets 5,
            // not 2.
            here = nextSingleQuote < 0 ? -1 : at(nextSingleQuote + 1);
            nextSingleQuote = i;
        } else if (c == u'"') {
            here = nextDoubleQuote < 0 ? -1 : at(nextDoubleQuote + 1);
            nextDoubleQuote = i;
        } else {
            here = at(i + 1);
        }
    }
    return closing;
}

} // namespace

void TextTemplate::appendLiteral(const QString& literal)
{
    if (literal.isEmpty())
        return;
    // Merging keeps runs of literal text in one part, which lets evaluate return a template
    // without expressions as it is.
    if (!parts_.empty() && parts_.back().expression.isEmpty())
        parts_.back().literal += literal;
    else
        parts_.push_back({literal, {}});
}

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate result;
    result.text_ = text;
    const std::vector<qsizetype> closing = closingBrackets(text);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0) {
            result.appendLiteral(text.mid(pos));
            break;
        }
        result.appendLiteral(text.mid(pos, open - pos));
        // The lookup at open + 1 starts just after the bracket. An unclosed, unparsable or empty
        // expression leaves the "[" as literal text, and the scan resumes right after it, so a
        // later "[" inside can still open an expression.
        const qsizetype close = closing[static_cast<std::size_t>(open + 1)];
        Expression expression;
        if (close >= 0) {
            try {
                expression = Expression::parse(text.mid(open + 1, close - open - 1));
            } catch (const ExpressionError&) {
                // Not an expression: the bracket is the text's own.
            }
        }
        if (expression.isEmpty()) {
            result.appendLiteral(QStringLiteral("["));
            pos = open + 1;
            continue;
        }
        result.parts_.push_back({QString(), std::move(expression)});
        pos = close + 1;
    }
    return result;
}

QStringList TextTemplate::dataSetNames() const
{
    QStringList names;
    for (const Part& part : parts_) {
        for (const QString& name : part.expression.dataSetNames()) {
            // Names are kept once each, compared without case, in the order and spelling of their
            // first use.
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    }
    return names;
}

QString TextTemplate::evaluate(ExpressionContext& context, const QString& format) const
{
    if (parts_.size() == 1 && parts_.front().expression.isEmpty())
        return parts_.front().literal;
    QString text;
    for (const Part& part : parts_) {
        if (part.expression.isEmpty()) {
            text += part.literal;
            continue;
        }
        try {
            text += valueText(part.expression.evaluate(context), format);
        } catch (const ExpressionError& error) {
            // The expression's text leads the message, as in "[frxGuestData.Nome]: ...".
            throw ExpressionError(QStringLiteral("[%1]: %2").arg(part.expression.text(), error.message()));
        }
    }
    return text;
}

} // namespace report
