/*
 * A proxy model showing two columns of a whole-table source. The constructor looks up the
 * identifier and validation fields by name once, storing -1 for a missing one, and resets the
 * proxy on any source change. Proxy indexes are flat: the row is the source row, and the column
 * picks one of the two stored source columns. data then trims the finding to its first line for
 * display and keeps the whole text for the tool tip and WholeTextRole.
 */
#include "ui/ValidationColumns.h"

#include "db/DataSet.h"

#include <QRegularExpression>

namespace {

int fieldIndex(const db::DataSet& table, const QString& name)
{
    const db::Field* field = table.findField(name);
    // Gives -1 when the table has no field of that name; mapToSource then gives an invalid index,
    // and data shows an empty string.
    return field ? table.fields().indexOf(field) : -1;
}

QString firstLine(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    // With no line break indexOf gives -1, and left(-1) keeps the whole text; "a\r\nb" gives "a".
    return text.left(text.indexOf(lineBreak));
}

} // namespace

// The source columns are found once here, so a later change to the table's fields is not seen.
ValidationColumns::ValidationColumns(QAbstractItemModel* source, const db::DataSet& table, QObject* parent)
    : QAbstractProxyModel(parent)
    , sourceColumns_{fieldIndex(table, QStringLiteral("CodiceIdentificativo")),
                     fieldIndex(table, QStringLiteral("Validazione"))}
{
    setSourceModel(source);
    // The table only changes while no window shows it; any change shows the whole anew.
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    // Every kind of source change, even an edit of one cell, resets the whole proxy, so no finer
    // mapping of changes is needed.
    connect(source, &QAbstractItemModel::modelReset, this, reset);
    connect(source, &QAbstractItemModel::rowsInserted, this, reset);
    connect(source, &QAbstractItemModel::rowsRemoved, this, reset);
    connect(source, &QAbstractItemModel::layoutChanged, this, reset);
    connect(source, &QAbstractItemModel::dataChanged, this, reset);
}

QModelIndex ValidationColumns::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex ValidationColumns::parent(const QModelIndex&) const
{
    return {};
}

int ValidationColumns::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : sourceModel()->rowCount();
}

int ValidationColumns::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(sourceColumns_.size());
}

QModelIndex ValidationColumns::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || sourceColumns_[proxyIndex.column()] < 0)
        return {};
    return sourceModel()->index(proxyIndex.row(), sourceColumns_[proxyIndex.column()]);
}

QModelIndex ValidationColumns::mapFromSource(const QModelIndex& sourceIndex) const
{
    // Finds which proxy column shows that source column. An invalid index has column -1, which
    // would match a missing column's -1, so the validity check is needed.
    const int column = static_cast<int>(sourceColumns_.indexOf(sourceIndex.column()));
    return sourceIndex.isValid() && column >= 0 ? index(sourceIndex.row(), column) : QModelIndex();
}

QVariant ValidationColumns::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = mapToSource(index);
    // Every role reads the display text first; a missing column gives an empty text.
    const QString text = source.isValid() ? sourceModel()->data(source, Qt::DisplayRole).toString() : QString();
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 1 ? firstLine(text) : text;
    case Qt::ToolTipRole:
        // An empty finding has no tool tip.
        return index.column() == 1 && !text.isEmpty() ? QVariant(text) : QVariant();
    case WholeTextRole:
        return text;
    default:
        // Any other role goes straight to the source cell, or is empty when the column is missing.
        return source.isValid() ? sourceModel()->data(source, role) : QVariant();
    }
}

QVariant ValidationColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers for sections 0 and 1 have text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
        return {};
    return section == 0 ? QStringLiteral("CodiceIdentificativo") : QStringLiteral("Errore");
}
