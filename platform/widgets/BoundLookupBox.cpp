#include "widgets/BoundLookupBox.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/KeyIndex.h"

#include <QListView>

namespace widgets {

BoundLookupBox::BoundLookupBox(QWidget* parent)
    : BoundComboBox(parent)
{
    // Lists of thousands of places: no measuring of every item, no sizing of every row.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
}

void BoundLookupBox::setList(db::DataSet& list, const QString& keyField, const QString& listField)
{
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    delete model_;
    list_ = &list;
    keyField_ = keyField;
    listField_ = listField;
    model_ = new db::DataSetModel(list, this);
    setModel(model_);
    connect(&list, &db::DataSet::dataSetChanged, this, &BoundLookupBox::listChanged);
    connect(&list, &db::DataSet::rowInserted, this, &BoundLookupBox::listChanged);
    connect(&list, &db::DataSet::rowRemoved, this, &BoundLookupBox::listChanged);
    connect(&list, &db::DataSet::rowChanged, this, &BoundLookupBox::listChanged);
    listChanged();
}

void BoundLookupBox::listChanged()
{
    const db::Field* shown = list_ && list_->isActive() ? list_->findField(listField_) : nullptr;
    setModelColumn(shown ? shown->index() : 0);
    revert();
}

QVariant BoundLookupBox::keyOf(int item) const
{
    const db::Field* key = list_ && list_->isActive() ? list_->findField(keyField_) : nullptr;
    if (!key || item < 0 || item >= list_->shownRowCount())
        return {};
    return list_->shownValue(item, *key);
}

int BoundLookupBox::itemOf(const db::Field& field) const
{
    const db::Field* key = list_ && list_->isActive() ? list_->findField(keyField_) : nullptr;
    if (!key || field.isNull())
        return -1;
    const db::KeyValue wanted = db::KeyValue::of(field.value());
    const int rows = list_->shownRowCount();
    for (int row = 0; row < rows; ++row) {
        if (db::KeyValue::of(list_->shownValue(row, *key)) == wanted)
            return row;
    }
    return -1;
}

void BoundLookupBox::writeItem(db::Field& field, int item)
{
    field.setValue(keyOf(item));
}

} // namespace widgets
