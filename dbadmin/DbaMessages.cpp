#include "dbadmin/DbaMessages.h"

#include <QMessageBox>

QString ApplicationTitle()
{
    return QStringLiteral("ZOVAR Desktop - Amministrazione DB");
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message, QMessageBox::Ok, parent);
    // Messages quote files and other programs: never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowInformationBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Information, ApplicationTitle(), message, QMessageBox::Ok, parent);
    box.exec();
}
