#pragma once

#include "db/DataSet.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace widgets {

// Cells that hold the key of a row of another data set: each shows the row's list field (the
// value itself when no row holds it) and is edited by choosing from the list, where Delete
// empties it.
class ListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ListDelegate(db::DataSet& list, const QString& keyField, const QString& listField, QObject* parent = nullptr);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<db::DataSet> list_;
    QString keyField_;
    QString listField_;
};

} // namespace widgets
