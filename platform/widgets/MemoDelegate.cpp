/*
 * Cuts a cell's display text at its first CR or LF; a text with neither stays whole, since indexOf
 * gives -1 and left(-1) returns everything.
 */
#include "widgets/MemoDelegate.h"

#include <QRegularExpression>

namespace widgets {

QString MemoDelegate::firstLine(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    return text.left(text.indexOf(lineBreak));
}

QString MemoDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    return firstLine(QStyledItemDelegate::displayText(value, locale));
}

} // namespace widgets
