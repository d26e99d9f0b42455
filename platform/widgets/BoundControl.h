#pragma once

#include "widgets/DataSource.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QWidget;

namespace widgets {

// What every bound control shares: the field it shows on the data source's current row,
// the value the user is changing, and writing that value into the field. A value the
// field refuses shows the data layer's message and stays in the control.
class BoundControl {
public:
    BoundControl(const BoundControl&) = delete;
    BoundControl& operator=(const BoundControl&) = delete;
    virtual ~BoundControl();

    void bind(DataSource& source, const QString& fieldName);
    DataSource* dataSource() const { return source_; }
    const QString& fieldName() const { return fieldName_; }
    // The bound field while its data set is open, else nullptr.
    db::Field* field() const;
    // The user changed the value and it is not yet in the field.
    bool isModified() const { return modified_; }

    // Writes a pending value; a refused one is shown. False when the field refused it.
    bool commit();
    // As commit, but a refused value is raised to the caller (a post about to run).
    void writePending();

protected:
    explicit BoundControl(QWidget* widget);
    // The part of a composite control that takes the focus and the keys; set before binding.
    void setInputWidget(QWidget& input) { input_ = &input; }

    // Shows the field's value; nullptr: no row or no such field.
    virtual void showField(const db::Field* field) = 0;
    // Writes the control's value; raises what the field raises.
    virtual void writeField(db::Field& field) = 0;
    // Whether the user may change the value now.
    virtual void setModifiable(bool modifiable) = 0;

    // Before the user changes the value: true when the change may go on. With automatic
    // edit this puts the row into edit state, which shows every control anew: a control
    // keeps what the user did only after this returned true.
    bool beginChange();
    // The user changed the value; it is written on commit.
    void setModified() { modified_ = true; }
    // The user typed into a line edit of the control: as beginChange and setModified,
    // keeping the typed text and the caret when editing had to start.
    void typed(QLineEdit& edit);
    // Shows the field again, dropping a pending value.
    void revert();
    bool canModify() const;

private:
    void recordChanged();
    void valuesChanged();

    QWidget& widget_;
    QWidget* input_;
    QPointer<DataSource> source_;
    QString fieldName_;
    bool modified_ = false;
    QMetaObject::Connection recordConnection_;
    QMetaObject::Connection valuesConnection_;
};

} // namespace widgets
