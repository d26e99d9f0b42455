#pragma once

#include "widgets/ActionList.h"

#include <QDialog>

class QAction;
class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// What both error windows share: the error icon, the editable text box, "&Esporta su file..."
// with its save dialog, and "C&hiudi". Each window builds its own layout and hands these parts
// over.
class ErrorLogWindow : public QDialog {
    Q_OBJECT

public:
    // The text as the text box holds it: as it was put there until the user edits it, then
    // the edited lines joined by CR LF.
    QString LogText() const;

protected:
    struct Parts {
        QLabel* imIcon;
        QPlainTextEdit* meLog;
        QPushButton* bbExportToFile;
        QPushButton* bbClose;
        QAction* acExportToFile;
        QAction* acClose;
    };

    explicit ErrorLogWindow(QWidget* parent);
    void setUpParts(const Parts& parts);
    void setLogText(const QString& text);
    // Writes what the window exports to the chosen file; a failure is raised.
    virtual void exportFiles(const QString& fileName);

private:
    void exportToFile();

    QPlainTextEdit* meLog_ = nullptr;
    QString heldText_;
    QFileDialog* sdExportToFile = nullptr;
    widgets::ActionList alErrorLog;
};
