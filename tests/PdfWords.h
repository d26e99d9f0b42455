#pragma once

#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

// The words of a PDF file with their boxes in millimetres from the page's top-left corner, as
// pdftotext (poppler-utils) finds them.
struct PdfWord {
    int page = 0; // from 1
    QString text;
    QRectF box;
};

inline std::vector<PdfWord> pdfWords(const QString& pdfFile)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    process.waitForFinished(-1);
    std::vector<PdfWord> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    int page = 0;
    constexpr double mm = 25.4 / 72;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            const auto attributes = xml.attributes();
            const double x1 = attributes.value(QLatin1StringView("xMin")).toDouble() * mm;
            const double y1 = attributes.value(QLatin1StringView("yMin")).toDouble() * mm;
            const double x2 = attributes.value(QLatin1StringView("xMax")).toDouble() * mm;
            const double y2 = attributes.value(QLatin1StringView("yMax")).toDouble() * mm;
            words.push_back({page, xml.readElementText(), QRectF(QPointF(x1, y1), QPointF(x2, y2))});
        }
    }
    return words;
}

// The boxes of every run of words that reads as the phrase on the page.
inline std::vector<QRectF> phraseBoxes(const std::vector<PdfWord>& words, const QString& phrase, int page = 1)
{
    const QStringList wanted = phrase.split(u' ', Qt::SkipEmptyParts);
    std::vector<QRectF> boxes;
    for (std::size_t i = 0; i + wanted.size() <= words.size(); ++i) {
        QRectF box;
        bool match = true;
        for (qsizetype j = 0; j < wanted.size() && match; ++j) {
            const PdfWord& word = words[i + static_cast<std::size_t>(j)];
            match = word.page == page && word.text == wanted[j];
            box = box.united(word.box);
        }
        if (match)
            boxes.push_back(box);
    }
    return boxes;
}

// The box of the first of them; empty when there is none.
inline QRectF phraseBox(const std::vector<PdfWord>& words, const QString& phrase, int page = 1)
{
    const std::vector<QRectF> boxes = phraseBoxes(words, phrase, page);
    return boxes.empty() ? QRectF() : boxes.front();
}

// The words printed on the page, in reading order, joined by blanks.
inline QString pageText(const std::vector<PdfWord>& words, int page = 1)
{
    QStringList texts;
    for (const PdfWord& word : words) {
        if (word.page == page)
            texts << word.text;
    }
    return texts.join(u' ');
}
