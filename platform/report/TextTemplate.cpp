#include "report/TextTemplate.h"

#include "report/ValueText.h"

namespace report {

namespace {

// The position of the "]" that closes the expression starting at start; -1 when none does.
qsizetype closingBracket(const QString& text, qsizetype start)
{
    QChar quote;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u']') {
            return i;
        }
    }
    return -1;
}

} // namespace

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate result;
    result.text_ = text;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0) {
            result.parts_.push_back({text.mid(pos), {}});
            break;
        }
        if (open > pos)
            result.parts_.push_back({text.mid(pos, open - pos), {}});
        const qsizetype close = closingBracket(text, open + 1);
        if (close < 0)
            throw ExpressionError(QStringLiteral("parentesi quadra non chiusa in \"%1\"").arg(text));
        const QString source = text.mid(open + 1, close - open - 1);
        Expression expression;
        try {
            expression = Expression::parse(source);
        } catch (const ExpressionError& error) {
            throw ExpressionError(QStringLiteral("espressione non valida [%1]: %2").arg(source, error.message()));
        }
        if (expression.isEmpty())
            throw ExpressionError(QStringLiteral("espressione vuota in \"%1\"").arg(text));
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
            throw ExpressionError(QStringLiteral("[%1]: %2").arg(part.expression.text(), error.message()));
        }
    }
    return text;
}

} // namespace report
