#pragma once

#include "db/SqlDataSet.h"

#include <QStringList>

namespace db {

// The rows of any SQL text in the database's dialect, with named parameters (":Name",
// matched without regard to case). A parameter without a value is null.
class Query : public SqlDataSet {
    Q_OBJECT

public:
    explicit Query(Connection& connection, QObject* parent = nullptr);

    // Takes effect at the next opening.
    void setSql(const QString& sql) { sql_ = sql; }
    const QString& sql() const { return sql_; }
    // Parameter names of the SQL text, each once, in order of first use.
    QStringList parameterNames() const;
    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const;

protected:
    QString selectSql() const override { return sql_; }
    QVariantMap parameterValues() const override { return parameters_; }

private:
    QString sql_;
    QVariantMap parameters_;
};

} // namespace db
