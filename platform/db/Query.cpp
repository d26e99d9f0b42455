/*
 * Holds the SQL text and a map of parameter values that SqlDataSet reads when it opens. The
 * parameter names are read from a Statement built on the current text.
 */
#include "db/Query.h"

#include "db/Statement.h"

namespace db {

Query::Query(Connection& connection, QObject* parent)
    : SqlDataSet(connection, parent)
{
}

QStringList Query::parameterNames() const
{
    return Statement(connection(), sql_).parameterNames();
}

void Query::setParameter(const QString& name, const QVariant& value)
{
    // Names match without regard to case, so setting "ID" replaces the value stored under "id" and
    // keeps the first spelling as the key.
    for (auto it = parameters_.begin(); it != parameters_.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    }
    parameters_.insert(name, value);
}

QVariant Query::parameter(const QString& name) const
{
    for (auto it = parameters_.cbegin(); it != parameters_.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    // An unset parameter gives an invalid QVariant.
    return {};
}

} // namespace db
