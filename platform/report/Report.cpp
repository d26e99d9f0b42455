/*
 * Collects what a report needs (layout, data links, variables, connection and limits) and hands it
 * to ReportBuilder in prepare. loadFromText parses before it assigns anything, so a TemplateError
 * keeps the previous layout, text and source name. Data set names and variable names are
 * case-folded, so the builder finds them regardless of case. prepare builds the map of data sets
 * afresh on every call from whatever each link holds at that moment, and wraps any
 * sysutils::Exception with the template's name.
 */
#include "report/Report.h"

#include "report/ReportBuilder.h"
#include "report/TemplateReader.h"

#include <QFile>
#include <QFileInfo>

namespace report {

namespace {
// Templates are small; a larger file is not one.
constexpr qint64 maxTemplateSize = 16 * 1024 * 1024;
} // namespace

// Starts with an empty Layout, so layout() is valid before anything is loaded.
Report::Report()
    : layout_(std::make_shared<Layout>())
{
}

void Report::loadFromText(const QByteArray& text, const QString& sourceName)
{
    // readTemplate runs first; if it throws, the three members stay as they were.
    layout_ = std::make_shared<Layout>(readTemplate(text, sourceName));
    text_ = text;
    sourceName_ = sourceName;
}

void Report::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("Impossibile aprire il modello \"%1\": %2").arg(path, file.errorString()));
    // Size is checked before readAll, so an oversized file is never loaded.
    if (file.size() > maxTemplateSize)
        throw TemplateError(QStringLiteral("Il modello \"%1\" è troppo grande").arg(path));
    loadFromText(file.readAll(), path);
}

void Report::addDataLink(const DataLink& link)
{
    // Only the address is kept; the link must stay alive as long as prepare may be called.
    links_.push_back(&link);
}

void Report::setVariable(const QString& name, const QVariant& value)
{
    variables_.insert(name.toCaseFolded(), value);
}

PreparedReport Report::prepare(const std::function<void(int page)>& pageStarted) const
{
    QHash<QString, db::DataSet*> dataSets;
    // Links whose user names fold to the same key replace one another; the last one added wins.
    for (const DataLink* link : links_)
        dataSets.insert(link->userName().toCaseFolded(), link->dataSet());
    try {
        return ReportBuilder(*layout_, dataSets, variables_, {connection_, queryTimeLimit_, queryMemoryLimit_},
                             scriptTimeLimit_, pageStarted)
            .build();
    } catch (const sysutils::Exception& error) {
        // A built-in layout is named by its file name alone.
        const QString name = sourceName_.startsWith(u':') ? QFileInfo(sourceName_).fileName() : sourceName_;
        // A resource path such as ":/layouts/invoice.xml" is reported as invoice.xml.
        throw sysutils::Exception(QStringLiteral("Modello \"%1\": %2").arg(name, error.message()));
    }
}

} // namespace report
