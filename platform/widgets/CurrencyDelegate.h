#pragma once

#include <QStyledItemDelegate>

namespace widgets {

// Shows and edits cells of money with the currency editor: amounts as "12,50", right-aligned.
// A text-held column keeps what is typed as text, shown as it is and left-aligned; the
// window converts it when it stores it.
class CurrencyDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CurrencyDelegate(QObject* parent = nullptr, bool textHeld = false);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool textHeld_;
};

} // namespace widgets
