#pragma once

#include "report/DataLink.h"
#include "report/Layout.h"
#include "report/PreparedReport.h"

#include <QByteArray>
#include <QHash>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace report {

// One report: a layout read from a template, the program's data sets by user name, the
// values of variables and the database connection that the layout's queries run on.
class Report {
public:
    Report();

    // Replaces the layout. A faulty template raises TemplateError and keeps the layout.
    void loadFromText(const QByteArray& text, const QString& sourceName);
    // A file or a Qt resource (":/..."); messages name it by its path.
    void loadFromFile(const QString& path);
    const Layout& layout() const { return *layout_; }
    // The template the layout was read from, as read.
    const QByteArray& templateText() const { return text_; }
    const QString& sourceName() const { return sourceName_; }

    // The link's data set, whichever is bound when the report is prepared.
    void addDataLink(const DataLink& link);
    // A value set here takes the place of the layout's own.
    void setVariable(const QString& name, const QVariant& value);
    void setConnection(db::Connection* connection) { connection_ = connection; }
    // A query of the layout that reads for longer, or more bytes, is interrupted and the
    // report fails.
    void setQueryTimeLimit(std::chrono::milliseconds limit) { queryTimeLimit_ = limit; }
    void setQueryMemoryLimit(qint64 bytes) { queryMemoryLimit_ = bytes; }
    // A run of the layout's script (its main block, or one handler) that lasts longer is
    // stopped and the report fails.
    void setScriptTimeLimit(std::chrono::milliseconds limit) { scriptTimeLimit_ = limit; }

    // Opens the queries (read-only: a statement that would change the database is refused),
    // compiles the script (when a script engine is set) and lays the pages out, calling
    // pageStarted with each new page's number. Data sets are read from their first row; their
    // cursors end where the report left them. A failure names the template.
    PreparedReport prepare(const std::function<void(int page)>& pageStarted = {}) const;

private:
    std::shared_ptr<const Layout> layout_;
    QByteArray text_;
    QString sourceName_;
    std::vector<const DataLink*> links_;
    QHash<QString, QVariant> variables_; // by case-folded name
    db::Connection* connection_ = nullptr;
    std::chrono::milliseconds queryTimeLimit_ = std::chrono::seconds(30);
    qint64 queryMemoryLimit_ = qint64(256) << 20;
    std::chrono::milliseconds scriptTimeLimit_ = std::chrono::seconds(30);
};

} // namespace report
