#pragma once

#include "widgets/BoundControl.h"

#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace widgets {

// A date bound to a field: typed in the process-wide short date format or picked from a
// drop-down calendar; an empty text is an empty field, shown empty.
//
//     ui->dtDataArrivo->bind(dscOspite, "DataArrivo");
class BoundDateEdit : public QWidget, public BoundControl {
    Q_OBJECT

public:
    explicit BoundDateEdit(QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QString text() const;

protected:
    void showField(const db::Field* field) override;
    void writeField(db::Field& field) override;
    void setModifiable(bool modifiable) override;
    void changeEvent(QEvent* event) override;

private:
    void showCalendar();
    void picked(const QDate& date);

    QLineEdit* edit_;
    QToolButton* button_;
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace widgets
