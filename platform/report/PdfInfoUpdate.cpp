/*
 * Adds a document information dictionary to a finished PDF by appending an incremental update,
 * leaving the original bytes untouched. withDocumentInfo finds the last trailer and uses regular
 * expressions to read three values from it: the previous cross-reference offset, the object count
 * and the root reference. It then appends a new object numbered with the old /Size, a
 * cross-reference section with one entry for it, and a trailer that links back through /Prev.
 * pdfText encodes every text item as hexadecimal UTF-16, so no character needs escaping.
 */
#include "report/PdfInfoUpdate.h"

#include "report/PdfExport.h"

#include <QDateTime>
#include <QRegularExpression>

namespace report {

namespace {

// A text string as UTF-16 with byte-order mark, written in hexadecimal.
QByteArray pdfText(const QString& text)
{
    // The FEFF prefix marks the string as big-endian UTF-16 for the PDF reader.
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

} // namespace

QByteArray withDocumentInfo(const QByteArray& document, const PdfInfo& info)
{
    static const QRegularExpression end(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    // The last trailer is used, so a document that already carries updates is extended from its
    // latest one.
    const qsizetype trailerStart = document.lastIndexOf("trailer");
    if (trailerStart < 0)
        return document;
    const QString trailer = QString::fromLatin1(document.mid(trailerStart));
    const auto endMatch = end.match(trailer);
    const auto sizeMatch = size.match(trailer);
    const auto rootMatch = root.match(trailer);
    if (!endMatch.hasMatch() || !sizeMatch.hasMatch() || !rootMatch.hasMatch())
        return document;

    // The old /Size is the first free object number: with /Size 12 the dictionary becomes object
    // 12 and the new trailer says /Size 13.
    const QByteArray object = sizeMatch.captured(1).toLatin1();
    QByteArray update = document;
    if (!update.endsWith('\n'))
        update += '\n';
    // The offset is taken after the added newline, so the cross-reference entry points at the
    // first byte of "N 0 obj".
    const qsizetype objectOffset = update.size();
    const QByteArray date = QDateTime::currentDateTime().toString(QStringLiteral("'D:'yyyyMMddHHmmss")).toLatin1();
    update += object + " 0 obj\n<<\n";
    const std::pair<const char*, const QString*> items[] = {{"Title", &info.title},
                                                            {"Author", &info.author},
                                                            {"Subject", &info.subject},
                                                            {"Creator", &info.creator},
                                                            {"Producer", &info.producer}};
    for (const auto& [key, value] : items) {
        if (!value->isEmpty())
            update += '/' + QByteArray(key) + ' ' + pdfText(*value) + '\n';
    }
    update += "/CreationDate (" + date + ")\n>>\nendobj\n";
    const qsizetype xrefOffset = update.size();
    // A cross-reference entry is a 10-digit offset, a 5-digit generation, n, a space and a
    // newline; for example, offset 5321 gives "0000005321 00000 n \n".
    update += "xref\n" + object + " 1\n" + QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(object.toLongLong() + 1) + "\n/Root " +
              rootMatch.captured(1).toLatin1() + "\n/Info " + object + " 0 R\n/Prev " +
              endMatch.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return update;
}

} // namespace report
