/*
 * Binds a DateLineEdit to a field: its inner line edit takes the focus and the keys, and typing
 * there goes through typed. The field is shown and written as date text by sysutils::dateToStr,
 * and a date picked from the calendar starts the edit, sets the date and commits at once.
 */
#include "widgets/BoundDateEdit.h"

#include "db/Field.h"
#include "sysutils/DateTimeText.h"

#include <QLineEdit>

namespace widgets {

BoundDateEdit::BoundDateEdit(QWidget* parent)
    : DateLineEdit(parent)
    , BoundControl(this)
{
    setInputWidget(*lineEdit());
    // Read-only until a bound source allows changes and setModifiable lifts it.
    setReadOnly(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed(*lineEdit()); });
}

void BoundDateEdit::showField(const db::Field* field)
{
    lineEdit()->setText(field && !field->isNull() ? sysutils::dateToStr(field->toDateTime()) : QString());
}

void BoundDateEdit::writeField(db::Field& field)
{
    // Digits typed without separators are the date they spell; any other text is the field's to judge.
    const std::optional<QDate> date = typedDate();
    field.setText(date ? sysutils::dateToStr(sysutils::DateTime::fromDate(*date)) : text().trimmed());
}

void BoundDateEdit::setModifiable(bool modifiable)
{
    setReadOnly(!modifiable);
}

void BoundDateEdit::pick(const QDate& date)
{
    // A refused change leaves the shown date as it was.
    if (!beginChange())
        return;
    setDate(date);
    setModified();
    commit();
}

} // namespace widgets
