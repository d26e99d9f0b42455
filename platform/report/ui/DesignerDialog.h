#pragma once

#include "report/PreparedReport.h"

#include <QDialog>
#include <QTimer>
#include <memory>

namespace report {

class Report;

namespace Ui {
class DesignerDialog;
}

// The template of a report as text beside a live preview of it, on the report's own data;
// saves the template to a ".fr3" file. A template that reads is loaded into the report as
// it is edited; a faulty one keeps the report's layout and shows its fault below.
class DesignerDialog : public QDialog {
    Q_OBJECT

public:
    // newLayout is the template a new layout starts from; saveFolder is where saving a
    // template that came from no file proposes to write it.
    DesignerDialog(Report& report, QByteArray newLayout, QString saveFolder, QWidget* parent = nullptr);
    ~DesignerDialog() override;

    QString templateText() const;
    void setTemplateText(const QString& text);
    // The file that "Salva" writes; empty until the template has one.
    const QString& fileName() const { return fileName_; }
    bool isModified() const;
    const PreparedReport& preview() const { return prepared_; }
    QString status() const;

    // Closing asks whether to save a modified template.
    void done(int result) override;

public slots:
    void refreshPreview();
    void newLayout();
    bool save();
    bool saveAs();
    bool saveTo(const QString& fileName);

signals:
    void previewRefreshed();

private:
    bool maybeSave();
    QString displayName() const;
    void showTitle();
    void setupEditor();

    std::unique_ptr<Ui::DesignerDialog> ui_;
    Report& report_;
    QByteArray newLayout_;
    QString saveFolder_;
    QString fileName_;
    QString untitledName_;
    PreparedReport prepared_;
    QTimer refreshTimer_;
};

} // namespace report
