/*
 * Sets up a dialog's date edit from the process's date settings, with an Italian drop-down
 * calendar.
 */
#include "ui/DateEdits.h"

#include "sysutils/FormatSettings.h"

#include <QCalendarWidget>
#include <QDateEdit>

void SetupDateEdit(QDateEdit* edit)
{
    const sysutils::FormatSettings& formats = sysutils::formatSettings();
    // Every '/' becomes the separator: dd/MM/yyyy with '-' gives dd-MM-yyyy.
    edit->setDisplayFormat(QString(formats.shortDateFormat).replace(u'/', formats.dateSeparator));
    edit->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    edit->setCalendarPopup(true);
    edit->calendarWidget()->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}
