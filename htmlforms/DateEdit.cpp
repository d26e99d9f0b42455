/*
 * A QDateEdit whose minimum date marks the empty state and is displayed as a blank. Deleting the
 * whole text resets the editor to that state, and pressing the mouse on an empty editor turns the
 * calendar to the current month.
 */
#include "DateEdit.h"

#include "sysutils/FormatSettings.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The short date format as a Qt display format.
QString shortDateDisplayFormat()
{
    const sysutils::FormatSettings& settings = sysutils::formatSettings();
    QString format;
    for (const QChar c : settings.shortDateFormat)
        format += c == u'/' ? settings.dateSeparator : c == u'm' ? QChar(u'M') : c;
    return format;
}

} // namespace

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(shortDateDisplayFormat());
    setCalendarPopup(true);
    // The earliest date stands for no date, shown as the blank special text.
    setMinimumDate(QDate(100, 1, 1));
    setSpecialValueText(QStringLiteral(" "));
    clearDate();
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // This applies only when the editor is already empty or all its text is selected. A partial
    // selection is edited as usual.
    if (erase && !isReadOnly() && (isEmpty() || lineEdit()->selectedText() == lineEdit()->text())) {
        clearDate();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent* event)
{
    // Without this, the calendar would open on the empty marker's month in year 100.
    if (isEmpty())
        calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    QDateEdit::mousePressEvent(event);
}
