#include "ui/ErrorLogWindow.h"

#include "ui/ErrorLogFiles.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

void bindButton(QPushButton* button, QAction* action)
{
    button->setText(action->text());
    button->setToolTip(action->toolTip());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

} // namespace

ErrorLogWindow::ErrorLogWindow(QWidget* parent)
    : QDialog(parent)
{
}

void ErrorLogWindow::setUpParts(const Parts& parts)
{
    meLog_ = parts.meLog;
    parts.imIcon->setPixmap(
        QIcon::fromTheme(QStringLiteral("dialog-error"), style()->standardIcon(QStyle::SP_MessageBoxCritical))
            .pixmap(16, 16));
    bindButton(parts.bbExportToFile, parts.acExportToFile);
    bindButton(parts.bbClose, parts.acClose);
    connect(parts.acExportToFile, &QAction::triggered, this, &ErrorLogWindow::exportToFile);
    connect(parts.acClose, &QAction::triggered, this, &QDialog::reject);

    sdExportToFile = new QFileDialog(this, QStringLiteral("Seleziona il file in cui esportare il log degli errori"));
    sdExportToFile->setObjectName(QStringLiteral("sdExportToFile"));
    sdExportToFile->setAcceptMode(QFileDialog::AcceptSave);
    sdExportToFile->setNameFilter(QStringLiteral("File di testo (*.txt)"));
    sdExportToFile->setDefaultSuffix(QStringLiteral("txt"));
    // The chosen file is replaced without asking, as the export always did.
    sdExportToFile->setOption(QFileDialog::DontConfirmOverwrite);
}

void ErrorLogWindow::setLogText(const QString& text)
{
    heldText_ = text;
    meLog_->setPlainText(text);
    meLog_->document()->setModified(false);
}

QString ErrorLogWindow::LogText() const
{
    // The box shows every kind of line break as one; only an edit makes them all CR LF.
    if (!meLog_->document()->isModified())
        return heldText_;
    QString text = meLog_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QChar::LineFeed).replace(QChar::LineSeparator, QChar::LineFeed);
    return text.replace(QChar::LineFeed, QStringLiteral("\r\n"));
}

void ErrorLogWindow::exportFiles(const QString& fileName)
{
    SaveErrorText(fileName, LogText());
}

void ErrorLogWindow::exportToFile()
{
    if (sdExportToFile->exec() != QDialog::Accepted || sdExportToFile->selectedFiles().isEmpty())
        return;
    exportFiles(sdExportToFile->selectedFiles().constFirst());
}
