/*
 * Builds, writes, reads and re-joins the line-based values text of the capacity form. Saving
 * splits the text into lines and writes each one back with CR LF in the ANSI code page. Loading
 * returns the lines. JoinContinuedValues then glues continuation lines back onto multi-line
 * controls before the values are restored into the form.
 */
#include "CapacityValues.h"

#include "sysutils/AnsiCodePage.h"
#include "sysutils/LineBreaks.h"
#include "sysutils/TextReader.h"
#include "sysutils/WholeFile.h"

#include <QSet>

QString ValuesText(const QStringList& entries)
{
    QString text;
    // Every entry, the last one included, gets CR LF: ["a=1", "b=2"] gives "a=1\r\nb=2\r\n". No
    // entries give an empty string.
    for (const QString& entry : entries)
        text += entry + QStringLiteral("\r\n");
    return text;
}

void SaveValuesFile(const QString& path, const QString& values)
{
    sysutils::writeWholeFile(path, sysutils::toAnsi(ValuesText(sysutils::splitLines(values))));
}

QStringList LoadValuesFile(const QString& path)
{
    sysutils::TextReader reader(path, sysutils::TextReader::Unmarked::Ansi);
    QStringList lines;
    while (std::optional<QString> line = reader.readLine())
        lines << *line;
    return lines;
}

QStringList JoinContinuedValues(const QStringList& lines, const QStringList& controlNames,
                                const QStringList& multiLineNames)
{
    const auto folded = [](const QStringList& names) {
        QSet<QString> set;
        for (const QString& name : names)
            set.insert(name.toCaseFolded());
        return set;
    };
    const QSet<QString> controls = folded(controlNames);
    const QSet<QString> multiLine = folded(multiLineNames);
    QStringList joined;
    bool continuing = false;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // Names match regardless of letter case. A line without "=" has no name, so it can only
        // continue a value or stand alone.
        const QString name = equals < 0 ? QString() : line.left(equals).toCaseFolded();
        if (equals >= 0 && controls.contains(name)) {
            joined << line;
            // A line of a single-line control ends any continuation. With memo multi-line,
            // "memo=a", "b", "x=1" become "memo=a\r\nb" and "x=1".
            continuing = multiLine.contains(name);
        } else if (continuing) {
            // joined cannot be empty here, because continuing is only set right after a line is
            // appended.
            joined.last() += QStringLiteral("\r\n") + line;
        } else {
            joined << line;
        }
    }
    return joined;
}
