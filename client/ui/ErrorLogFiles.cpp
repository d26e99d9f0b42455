/*
 * Builds the texts and files that the error windows export. The error text can get a receipt line
 * on top and is written in the ANSI code page. The grid is written as UTF-16 with a byte-order
 * mark: GridText first measures every column, then gridLine pads each line to those widths.
 */
#include "ui/ErrorLogFiles.h"

#include "sysutils/AnsiCodePage.h"
#include "sysutils/WholeFile.h"

#include <QStringEncoder>
#include <algorithm>

namespace {

// A width in characters: a character beyond 16 bits counts once.
qsizetype characterCount(const QString& text)
{
    // A low surrogate closes a pair whose high half was already counted, so the pair counts once:
    // "a😀" is 3 UTF-16 units and counts 2.
    return text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

QString gridLine(const QStringList& cells, const QList<qsizetype>& widths)
{
    QString line;
    for (qsizetype column = 0; column < widths.size(); ++column) {
        const QString cell = cells.value(column);
        line += cell;
        // For width 5 and cell "abc", 4 blanks follow. A row short of cells gets empty ones from
        // value().
        line += QString(widths[column] - characterCount(cell) + 2, u' ');
    }
    return line + QStringLiteral("\r\n");
}

} // namespace

QString ErrorTextWithReceipt(const QString& errors, qint64 ricevuta)
{
    // Zero or a negative number returns the text unchanged.
    if (ricevuta <= 0)
        return errors;
    return QStringLiteral("Ricevuta N.%1\r\n").arg(ricevuta) + errors;
}

void SaveErrorText(const QString& fileName, const QString& text)
{
    sysutils::writeWholeFile(fileName, sysutils::toAnsi(text));
}

QString GridFileName(const QString& fileName)
{
    // Without a slash, lastIndexOf gives -1 and the name starts at 0. A point inside a folder name
    // is ignored: "a.b/log" gives "a.b/log_grid.txt".
    const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
    const qsizetype point = fileName.lastIndexOf(u'.');
    const qsizetype end = point >= nameStart ? point : fileName.size();
    return fileName.left(end) + QStringLiteral("_grid.txt");
}

QByteArray GridText(const QStringList& headings, const QList<QStringList>& rows)
{
    QList<qsizetype> widths;
    // The headings fix the column count, so extra cells of a row are dropped.
    for (const QString& heading : headings)
        widths << characterCount(heading);
    for (const QStringList& row : rows)
        for (qsizetype column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], characterCount(row.value(column)));

    QString text = gridLine(headings, widths);
    for (const QStringList& row : rows)
        text += gridLine(row, widths);
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

void SaveGridText(const QString& fileName, const QStringList& headings, const QList<QStringList>& rows)
{
    sysutils::writeWholeFile(fileName, GridText(headings, rows));
}
