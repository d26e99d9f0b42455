/*
 * Shows the program's message boxes, modal, in plain text and titled with ApplicationTitle.
 */
#include "dbadmin/DbaMessages.h"

#include <QMessageBox>

QString ApplicationTitle()
{
    return QStringLiteral("ZOVAR Desktop - Amministrazione DB");
}

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& message)
{
    QMessageBox box(icon, ApplicationTitle(), message, QMessageBox::Ok, parent);
    // Messages quote files and other programs: never markup.
    box.setTextFormat(Qt::PlainText);
    // exec blocks until the user closes the box.
    box.exec();
}

} // namespace

void ShowErrorBox(QWidget* parent, const QString& message)
{
    showBox(parent, QMessageBox::Critical, message);
}

void ShowInformationBox(QWidget* parent, const QString& message)
{
    showBox(parent, QMessageBox::Information, message);
}
