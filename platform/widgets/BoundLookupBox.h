#pragma once

#include "db/DataSet.h"
#include "widgets/BoundComboBox.h"

#include <QElapsedTimer>
#include <QPointer>

namespace db {
class DataSetModel;
} // namespace db

namespace widgets {

// A list of the rows of another data set bound to a field that stores the chosen row's key:
// each row shows its list field and stands for its key field. A key no row holds shows no
// item. The list follows its data set (opened again, rows added). Typing finds an entry by
// the text it shows, with the list closed (the entry is chosen) or open (it is highlighted,
// Enter takes it); keys typed in quick succession extend the text sought.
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

    void showPopup() override;
    void hidePopup() override;

protected:
    int itemOf(const db::Field& field) const override;
    void writeItem(db::Field& field, int item) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listChanged();
    bool isTypedText(const QKeyEvent& event) const;
    // The item found by the text typed so far with one more key, searching from an item
    // (-1 for none); -1 when none shows such a text.
    int findTyped(const QString& key, int from);

    QString typed_;
    QElapsedTimer sinceLastKey_;

    QPointer<db::DataSet> list_;
    db::DataSetModel* model_ = nullptr;
    QString keyField_;
    QString listField_;
};

} // namespace widgets
