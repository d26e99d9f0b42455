#pragma once

#include "db/DataSet.h"
#include "widgets/BoundComboBox.h"

#include <QPointer>

namespace db {
class DataSetModel;
} // namespace db

namespace widgets {

// A list of the rows of another data set bound to a field that stores the chosen row's key:
// each row shows its list field and stands for its key field. A key no row holds shows no
// item. The list follows its data set (opened again, rows added).
//
//     ui->cbTipologia->bind(dscStruttura, "TipologiaID");
//     ui->cbTipologia->setList(DesktopSQLModule->tblTipoStruttura, "ID", "Tipo");
class BoundLookupBox : public BoundComboBox {
    Q_OBJECT

public:
    explicit BoundLookupBox(QWidget* parent = nullptr);

    void setList(db::DataSet& list, const QString& keyField, const QString& listField);
    // The key of an item of the list.
    QVariant keyOf(int item) const;

protected:
    int itemOf(const db::Field& field) const override;
    void writeItem(db::Field& field, int item) override;

private:
    void listChanged();

    QPointer<db::DataSet> list_;
    db::DataSetModel* model_ = nullptr;
    QString keyField_;
    QString listField_;
};

} // namespace widgets
