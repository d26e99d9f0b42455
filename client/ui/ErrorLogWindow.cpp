/*
 * Connects the parts that each error window hands over. The buttons trigger actions, and the work
 * is done in the lambdas here. The text box keeps both the text as given and whether the user has
 * edited it. Export writes LogText() to a file chosen in a save dialog. setUpParts must run before
 * setLogText or LogText, since both use the text box it stores.
 */
#include "ui/ErrorLogWindow.h"

#include "ui/ErrorLogFiles.h"
#include "widgets/ButtonAction.h"
#include "widgets/Look.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

ErrorLogWindow::ErrorLogWindow(QWidget* parent)
    : QDialog(parent)
{
}

void ErrorLogWindow::setUpParts(const Parts& parts)
{
    setFont(widgets::windowFont());
    meLog_ = parts.meLog;
    parts.imIcon->setPixmap(widgets::themeIcon(QStringLiteral("dialog-error")).pixmap(16, 16));
    widgets::bindButtonToAction(parts.bbExportToFile, parts.acExportToFile);
    widgets::bindButtonToAction(parts.bbClose, parts.acClose);
    // The buttons bound above only trigger these actions; the action list runs the work.
    alErrorLog.addAction(parts.acExportToFile, [this] { exportToFile(); });
    alErrorLog.addAction(parts.acClose, [this] { reject(); });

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
    // The text is held apart because the box rewrites line breaks. Clearing the modified flag
    // after setPlainText makes LogText return this exact string until the user types.
    heldText_ = text;
    meLog_->setPlainText(text);
    meLog_->document()->setModified(false);
}

QString ErrorLogWindow::LogText() const
{
    // The box shows every kind of line break as one; only an edit makes them all CR LF.
    if (!meLog_->document()->isModified())
        return heldText_;
    // Raw text keeps Qt's paragraph and line separators. Both become LF, then each LF becomes CR
    // LF, so lines "a" and "b" give "a\r\nb".
    QString text = meLog_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QChar::LineFeed).replace(QChar::LineSeparator, QChar::LineFeed);
    return text.replace(QChar::LineFeed, QStringLiteral("\r\n"));
}

void ErrorLogWindow::exportFiles(const QString& fileName)
{
    // The grid window overrides this to also write its grid file after this text file.
    SaveErrorText(fileName, LogText());
}

void ErrorLogWindow::exportToFile()
{
    // Cancelling, or accepting with no file, writes nothing; only the first selected file is used.
    if (sdExportToFile->exec() != QDialog::Accepted || sdExportToFile->selectedFiles().isEmpty())
        return;
    exportFiles(sdExportToFile->selectedFiles().constFirst());
}
