#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3_stmt;

namespace db {

class Connection;

// A prepared SQL text in the Jet dialect the system writes, with named parameters
// (":Name", matched without regard to case; a name used twice is one parameter).
class Statement {
public:
    Statement(const Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter names without the colon, each once, in order of first use.
    QStringList parameterNames() const;
    void bind(const QString& name, const QVariant& value);
    void bindAll(const QVariantMap& parameters);
    void clearBindings();

    // Steps to the next row; false at the end. A new run after the end starts over.
    bool next();
    // Runs to the end and returns the number of rows changed.
    int execute();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The declared type of the column's source, empty for an expression.
    QString columnDeclaredType(int column) const;
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;
    QVariant value(int column) const;
    bool isNull(int column) const;
    // The engine's statement, for readers that take values without a QVariant in between.
    sqlite3_stmt* handle() const { return handle_; }

private:
    [[noreturn]] void fail() const;
    // The slots (from 1) that a parameter name binds.
    const QList<int>& slotsNamed(const QString& name);

    sqlite3_stmt* handle_ = nullptr;
    const Connection& connection_;
    bool done_ = false;
    // The name of each parameter slot without its colon, read once: the engine's own lookup
    // of a slot's name walks all names.
    QStringList slotNames_;
    // The slots of each name bound so far, as the caller spelled it, in the order first bound: a
    // statement run once a row binds the same names in the same order again, so the name after
    // the last one bound is tried first.
    struct NamedSlots {
        QString name;
        QList<int> indexes;
    };
    QList<NamedSlots> boundNames_;
    qsizetype nextBoundName_ = 0;
};

void bindValue(sqlite3_stmt* statement, int index, const QVariant& value);

// A list of integers as one parameter value: the text of a JSON array, which the SQL text
// reads as rows with "json_each(:Name)".
QVariant integerListValue(const QList<qint64>& values);

} // namespace db
