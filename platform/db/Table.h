#pragma once

#include "db/SqlDataSet.h"

namespace db {

// Every row of one table, optionally restricted by a fixed condition (an SQL expression
// such as "DataScadenza IS NULL") and ordered (an SQL ordering such as "Comune").
class Table : public SqlDataSet {
    Q_OBJECT

public:
    explicit Table(Connection& connection, QObject* parent = nullptr);

    // These take effect at the next opening.
    void setTableName(const QString& tableName) { tableName_ = tableName; }
    const QString& tableName() const { return tableName_; }
    void setCondition(const QString& condition) { condition_ = condition; }
    void setOrderBy(const QString& orderBy) { orderBy_ = orderBy; }

protected:
    QString selectSql() const override;

private:
    QString tableName_;
    QString condition_;
    QString orderBy_;
};

} // namespace db
