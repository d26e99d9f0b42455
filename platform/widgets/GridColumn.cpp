#include "widgets/GridColumn.h"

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
    emit changed();
    return *this;
}

GridColumn& GridColumn::setMemo(bool memo)
{
    memo_ = memo;
    emit changed();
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
