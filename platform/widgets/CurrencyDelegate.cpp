/*
 * Shows and edits money cells through a CurrencyEdit, in one of two modes fixed at construction.
 * By default the cell's value goes through amountText for display and through setAmount and amount
 * for editing. With textHeld, the text passes through unchanged both ways and is left-aligned. An
 * editor is made without a frame for each edit, filled from the edit role, and written back with
 * setData.
 */
#include "widgets/CurrencyDelegate.h"

#include "widgets/CurrencyEdit.h"

namespace widgets {

CurrencyDelegate::CurrencyDelegate(QObject* parent, bool textHeld)
    : QStyledItemDelegate(parent)
    , textHeld_(textHeld)
{
}

QString CurrencyDelegate::displayText(const QVariant& value, const QLocale&) const
{
    return textHeld_ ? value.toString() : amountText(value);
}

void CurrencyDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = (textHeld_ ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

QWidget* CurrencyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new CurrencyEdit(parent);
    editor->setFrame(false);
    if (textHeld_)
        editor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return editor;
}

void CurrencyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The static cast relies on every editor this delegate receives having been made by
    // createEditor.
    auto* amount = static_cast<CurrencyEdit*>(editor);
    const QVariant value = index.data(Qt::EditRole);
    if (textHeld_)
        amount->setText(value.toString());
    else
        amount->setAmount(value);
}

void CurrencyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* amount = static_cast<CurrencyEdit*>(editor);
    model->setData(index, textHeld_ ? QVariant(amount->text()) : amount->amount(), Qt::EditRole);
}

} // namespace widgets
