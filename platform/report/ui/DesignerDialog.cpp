/*
 * Edits a report template as XML text beside a preview of the report it produces. Each edit
 * restarts a single-shot timer whose timeout runs refreshPreview. refreshPreview loads the text
 * into the shared Report, prepares it, and shows the pages or the error. fileName_ and
 * untitledName_ set the window title and where saving goes. save writes to fileName_ or falls back
 * to saveAs, and maybeSave guards newLayout and closing against losing edits.
 */
#include "report/ui/DesignerDialog.h"
#include "ui_DesignerDialog.h"

#include "report/Report.h"
#include "sysutils/Exception.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSaveFile>
#include <Qsci/qscilexerxml.h>

namespace report {

namespace {

// The live preview waits for a pause in typing.
constexpr int refreshDelay = 600;

bool isResource(const QString& path)
{
    return path.startsWith(u':');
}

} // namespace

DesignerDialog::DesignerDialog(Report& report, QByteArray newLayout, QString saveFolder, QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::DesignerDialog>())
    , report_(report)
    , newLayout_(std::move(newLayout))
    , saveFolder_(std::move(saveFolder))
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const std::pair<QAction*, const char*> icons[] = {
        {ui_->actionNew, "document-new"},         {ui_->actionSave, "document-save"},
        {ui_->actionSaveAs, "document-save-as"},  {ui_->actionRefresh, "view-refresh"},
        {ui_->actionPreviousPage, "go-previous"}, {ui_->actionNextPage, "go-next"},
        {ui_->actionClose, "window-close"},
    };
    for (const auto& [action, icon] : icons)
        action->setIcon(widgets::themeIcon(QLatin1StringView(icon)));
    setupEditor();
    const QString source = report.sourceName();
    // A template from a Qt resource path (":...") cannot be written back, so it keeps no file name
    // and Save asks for one, proposing the resource's own file name.
    if (!source.isEmpty() && !isResource(source))
        fileName_ = source;
    untitledName_ = source.isEmpty() ? QStringLiteral("Report.fr3") : QFileInfo(source).fileName();
    ui_->splitter->setSizes({600, 600});
    ui_->pageView->setFit(PageView::Fit::Width);

    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(refreshDelay);
    connect(&refreshTimer_, &QTimer::timeout, this, &DesignerDialog::refreshPreview);
    // Each change restarts the timer, so the preview waits until typing has paused for
    // refreshDelay milliseconds.
    connect(ui_->editor, &QsciScintilla::textChanged, &refreshTimer_, qOverload<>(&QTimer::start));
    connect(ui_->editor, &QsciScintilla::modificationChanged, this, &DesignerDialog::showTitle);
    // These three can reach saveTo, which throws when writing fails, so they are connected through
    // widgets::guarded.
    connect(ui_->actionNew, &QAction::triggered, this, widgets::guarded(this, &DesignerDialog::newLayout));
    connect(ui_->actionSave, &QAction::triggered, this, widgets::guarded(this, &DesignerDialog::save));
    connect(ui_->actionSaveAs, &QAction::triggered, this, widgets::guarded(this, &DesignerDialog::saveAs));
    connect(ui_->actionRefresh, &QAction::triggered, this, &DesignerDialog::refreshPreview);
    connect(ui_->actionClose, &QAction::triggered, this, &QDialog::accept);
    PageView* view = ui_->pageView;
    connect(ui_->actionPreviousPage, &QAction::triggered, view,
            [view] { view->setCurrentPage(view->currentPage() - 1); });
    connect(ui_->actionNextPage, &QAction::triggered, view, [view] { view->setCurrentPage(view->currentPage() + 1); });

    setTemplateText(QString::fromUtf8(report.templateText()));
    // Clearing the flag after setting the text makes the opened template count as unchanged: no
    // "*" in the title and no question on closing.
    ui_->editor->setModified(false);
    refreshPreview();
}

DesignerDialog::~DesignerDialog() = default;

void DesignerDialog::setupEditor()
{
    QsciScintilla* editor = ui_->editor;
    auto* lexer = new QsciLexerXML(editor);
    lexer->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setLexer(lexer);
    editor->setUtf8(true);
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginWidth(0, QStringLiteral("00000"));
    editor->setMarginsFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    editor->setAutoIndent(true);
    editor->setIndentationsUseTabs(false);
    editor->setTabWidth(2);
    editor->setAutoCompletionSource(QsciScintilla::AcsDocument);
    editor->setAutoCompletionThreshold(3);
    editor->setCaretLineVisible(true);
    editor->setCaretLineBackgroundColor(QColor(0xee, 0xf2, 0xfa));
}

QString DesignerDialog::templateText() const
{
    return ui_->editor->text();
}

void DesignerDialog::setTemplateText(const QString& text)
{
    ui_->editor->setText(text);
}

bool DesignerDialog::isModified() const
{
    return ui_->editor->isModified();
}

QString DesignerDialog::status() const
{
    return ui_->statusLabel->text();
}

QString DesignerDialog::displayName() const
{
    return fileName_.isEmpty() ? untitledName_ : QFileInfo(fileName_).fileName();
}

void DesignerDialog::showTitle()
{
    setWindowTitle(QStringLiteral("Progettazione report - %1%2").arg(displayName(), isModified() ? "*" : ""));
}

void DesignerDialog::refreshPreview()
{
    // Stopping the timer first keeps a pending edit, or the textChanged from setTemplateText, from
    // refreshing the same text a second time.
    refreshTimer_.stop();
    try {
        // Errors name the file when there is one, otherwise the untitled name. On any failure
        // prepared_ and the page view keep the last good pages, and only the status turns red with
        // the message.
        report_.loadFromText(templateText().toUtf8(), fileName_.isEmpty() ? displayName() : fileName_);
        prepared_ = report_.prepare();
        ui_->pageView->setReport(&prepared_);
        const int pages = static_cast<int>(prepared_.pages.size());
        ui_->statusLabel->setStyleSheet(QString());
        ui_->statusLabel->setText(pages == 1 ? QStringLiteral("Modello corretto (1 pagina)")
                                             : QStringLiteral("Modello corretto (%1 pagine)").arg(pages));
    } catch (const std::exception& error) {
        ui_->statusLabel->setStyleSheet(QStringLiteral("color: #b00000"));
        ui_->statusLabel->setText(sysutils::messageOf(error));
    }
    // The title and the signal follow every refresh, whether it succeeded or not.
    showTitle();
    emit previewRefreshed();
}

void DesignerDialog::newLayout()
{
    if (!maybeSave())
        return;
    fileName_.clear();
    untitledName_ = QStringLiteral("Report.fr3");
    setTemplateText(QString::fromUtf8(newLayout_));
    ui_->editor->setModified(false);
    refreshPreview();
}

bool DesignerDialog::save()
{
    return fileName_.isEmpty() ? saveAs() : saveTo(fileName_);
}

bool DesignerDialog::saveAs()
{
    // An untitled template is proposed in saveFolder_ under its untitled name. A cancelled dialog
    // returns false, which maybeSave passes on as "do not go ahead".
    const QString start = fileName_.isEmpty() ? QDir(saveFolder_).filePath(untitledName_) : fileName_;
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Salva modello"), start,
                                                    QStringLiteral("Modelli di report (*.fr3)"));
    if (fileName.isEmpty())
        return false;
    // Only a name with no suffix gets ".fr3": "modello" becomes "modello.fr3", while "modello.xml"
    // stays.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".fr3");
    return saveTo(fileName);
}

bool DesignerDialog::saveTo(const QString& fileName)
{
    const QByteArray text = templateText().toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw sysutils::Exception(
            QStringLiteral("Impossibile salvare il modello \"%1\": %2").arg(fileName, file.errorString()));
    // The file becomes the template's own only after a successful write. The refresh then reloads
    // with it as the source name.
    fileName_ = fileName;
    ui_->editor->setModified(false);
    refreshPreview();
    return true;
}

bool DesignerDialog::maybeSave()
{
    if (!isModified())
        return true;
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        QStringLiteral("Il modello \"%1\" è stato modificato.\nSalvare le modifiche?").arg(displayName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // Save yields what save returns, false when Save As is cancelled; Cancel yields false.
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void DesignerDialog::done(int result)
{
    // The toolkit closes the window from here: a save that fails shows why and keeps it open.
    bool close = false;
    // Cancel in the save question also keeps the dialog open, whatever result was asked for.
    widgets::runGuarded([&] { close = maybeSave(); });
    if (close)
        QDialog::done(result);
}

} // namespace report
