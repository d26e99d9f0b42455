/*
 * Shows and edits cells that hold keys into another data set, reached through a guarded pointer.
 * displayText shows the list field of the row the key finds. It falls back to the base text when
 * the set is gone or inactive, lacks either field, the value is null, or no row matches.
 * createEditor fills a combo box with each shown row's list value as item text and its key as item
 * data. setEditorData selects the item whose key matches the cell, and setModelData writes that
 * key back, or a null value when nothing is chosen.
 */
#include "widgets/ListDelegate.h"

#include "db/ValueConversion.h"

#include <QComboBox>
#include <QKeyEvent>

namespace widgets {

ListDelegate::ListDelegate(db::DataSet& list, const QString& keyField, const QString& listField, QObject* parent)
    : QStyledItemDelegate(parent)
    , list_(&list)
    , keyField_(keyField)
    , listField_(listField)
{
}

QString ListDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (list_ && list_->isActive() && list_->findField(keyField_) && list_->findField(listField_) &&
        !db::isNullValue(value)) {
        const QVariant shown = list_->lookup(keyField_, value, listField_);
        if (!db::isNullValue(shown))
            return shown.toString();
    }
    return QStyledItemDelegate::displayText(value, locale);
}

QWidget* ListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* choices = new QComboBox(parent);
    const db::Field* key = list_ && list_->isActive() ? list_->findField(keyField_) : nullptr;
    const db::Field* shown = list_ && list_->isActive() ? list_->findField(listField_) : nullptr;
    if (key && shown) {
        for (int row = 0; row < list_->shownRowCount(); ++row)
            choices->addItem(list_->shownValue(row, *shown).toString(), list_->shownValue(row, *key));
    }
    // A choice is written at once, as in the bound lists.
    auto* self = const_cast<ListDelegate*>(this);
    // Activating an item commits at once instead of waiting for the editor to close; the
    // const_cast is needed because createEditor is const while commitData is a signal of the
    // delegate.
    connect(choices, &QComboBox::activated, self, [self, choices] { emit self->commitData(choices); });
    return choices;
}

void ListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* choices = static_cast<QComboBox*>(editor);
    const QString key = index.data(Qt::EditRole).toString();
    int chosen = -1;
    // Keys match case-insensitively as strings; an empty key, or one no item holds (key 7 against
    // items 1 and 2), leaves index -1, so no item is selected.
    for (int item = 0; item < choices->count() && chosen < 0 && !key.isEmpty(); ++item) {
        if (choices->itemData(item).toString().compare(key, Qt::CaseInsensitive) == 0)
            chosen = item;
    }
    choices->setCurrentIndex(chosen);
}

void ListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* choices = static_cast<QComboBox*>(editor);
    model->setData(index, choices->currentIndex() < 0 ? QVariant() : choices->currentData(), Qt::EditRole);
}

bool ListDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* choices = qobject_cast<QComboBox*>(watched);
    // Delete clears the choice and commits, so setModelData writes a null value.
    if (choices && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        choices->setCurrentIndex(-1);
        emit commitData(choices);
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace widgets
