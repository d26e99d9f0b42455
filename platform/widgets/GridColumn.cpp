/*
 * Keeps one grid column's settings behind chained setters, each of which stores its value and
 * emits changed so that views can apply it again. The check box, currency, list and memo kinds
 * share one delegate that the column owns. Each replaces it through setDelegate, and every kind
 * but the check box clears the check-box flag, so the kind set last is the one shown.
 */
#include "widgets/GridColumn.h"

#include "widgets/CheckBoxDelegate.h"
#include "widgets/CurrencyDelegate.h"
#include "widgets/ListDelegate.h"
#include "widgets/MemoDelegate.h"

namespace widgets {

GridColumn::GridColumn(const QString& name, const QString& fieldName, const QString& caption, QObject* parent)
    : QObject(parent)
    , fieldName_(fieldName)
    , caption_(caption)
{
    setObjectName(name);
}

GridColumn& GridColumn::setHidden(bool hidden)
{
    hidden_ = hidden;
    emit changed();
    return *this;
}

GridColumn& GridColumn::setCheckBox(bool checkBox)
{
    checkBox_ = checkBox;
    // Switching a kind off passes nullptr, which leaves the column as plain text; the delegate
    // made here is a child of the column.
    setDelegate(checkBox ? new CheckBoxDelegate(this) : nullptr);
    return *this;
}

GridColumn& GridColumn::setCurrency(bool currency)
{
    checkBox_ = false;
    setDelegate(currency ? new CurrencyDelegate(this) : nullptr);
    return *this;
}

GridColumn& GridColumn::setList(db::DataSet& list, const QString& keyField, const QString& listField)
{
    checkBox_ = false;
    setDelegate(new ListDelegate(list, keyField, listField, this));
    return *this;
}

void GridColumn::setDelegate(QAbstractItemDelegate* delegate)
{
    // Emitted first, so that no view holds the old delegate when it goes.
    QAbstractItemDelegate* old = delegate_;
    delegate_ = delegate;
    emit changed();
    // The replaced delegate is deleted here, and only here; nullptr is a valid old value.
    delete old;
}

GridColumn& GridColumn::setMemo(bool memo)
{
    checkBox_ = false;
    setDelegate(memo ? new MemoDelegate(this) : nullptr);
    return *this;
}

GridColumn& GridColumn::setSummary(Summary summary)
{
    summary_ = summary;
    emit changed();
    return *this;
}

GridColumn& GridColumn::setFilterable(bool filterable)
{
    filterable_ = filterable;
    emit changed();
    return *this;
}

GridColumn& GridColumn::setWidth(int width)
{
    width_ = width;
    emit changed();
    return *this;
}

} // namespace widgets
