#pragma once

#include "db/DataSet.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace widgets {

class BoundControl;

// Links bound controls to a data set, as a window's data source component does:
//
//     widgets::DataSource dscStruttura;            // a member of the window
//     dscStruttura.setDataSet(&DesktopSQLModule->tblStruttura);
//     ui->edCodice->bind(dscStruttura, "Codice");  // one line per control
//
// With automatic edit off (the default) controls refuse typing until a command puts the data
// set into edit or insert state; with it on, the first change starts editing. Controls write
// what the user typed when they lose the focus, on Enter, and before the row is posted.
class DataSource : public QObject {
    Q_OBJECT

public:
    explicit DataSource(QObject* parent = nullptr);

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return dataSet_; }
    void setAutoEdit(bool autoEdit);
    bool autoEdit() const { return autoEdit_; }

    // The data set's row is being edited or inserted.
    bool isEditing() const;
    // Controls take changes: the row is being edited, or automatic edit may start that.
    bool canModify() const;
    // The field of that name while the data set is open, else nullptr.
    db::Field* field(const QString& name) const;

signals:
    // Another row, another state, or the data set opened, closed or read again.
    void recordChanged();
    // A value of the shown row changed.
    void valuesChanged();

private:
    friend class BoundControl;

    void attach(BoundControl& control, QWidget& input);
    void detach(BoundControl& control);
    // Starts editing for a control about to change a value; false when it may not change.
    bool startEdit();
    // The controls' pending values go into the row; a refused value stops the post.
    void updateRecord();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<db::DataSet> dataSet_;
    bool autoEdit_ = false;
    QHash<QObject*, BoundControl*> controls_;
};

} // namespace widgets
