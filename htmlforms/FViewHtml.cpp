/*
 * A widget that runs a server-side script over a page template, shows the resulting HTML form, and
 * offers open, save, send and print over the form's values. The viewer's callbacks route back
 * here. The page's script block is stored during parsing and compiled when parsing ends, object
 * tags become label panels, and a submission fills FSubmitData. Save and send both submit the
 * first form synchronously and then use that text. Open reads a data file into the first form.
 * CreateForm wraps the widget in a window that leaves every key to the page.
 */
#include "FViewHtml.h"

#include "CapacityValues.h"
#include "Dodovozor/DmScript.h"
#include "FormControlFactory.h"
#include "LabelTag.h"
#include "htmlview/TFormControlObj.h"
#include "htmlview/THtmlViewer.h"
#include "htmlview/ThtmlForm.h"
#include "sysutils/Exception.h"
#include "sysutils/LineBreaks.h"
#include "ui_FViewHtml.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QVBoxLayout>

namespace {

// The form's window is a plain window shown modally: keys belong to the page (Esc does not
// close the window and drop what was typed, Enter clicks no default button); only its close
// box ends it without sending.
class FormWindow : public QDialog {
protected:
    // Skips QDialog's own key handling, which would reject on Esc and press a default button on
    // Enter.
    void keyPressEvent(QKeyEvent* event) override { QWidget::keyPressEvent(event); }
};

// A window whose only content is the widget, over its whole client area.
void fillWindow(QWidget* window, QWidget* content)
{
    // The layout is owned by the window. Zero margins let the content reach every edge.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

QFileDialog* dataFileDialog(QWidget* parent, const QString& name, QFileDialog::AcceptMode mode)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    dialog->setNameFilter(QStringLiteral("Orvel Consistenza (*.ohd)"));
    // In the save dialog, a name typed without a suffix gets ".ohd".
    dialog->setDefaultSuffix(QStringLiteral("ohd"));
    return dialog;
}

// The file the user confirmed in the dialog; empty when none.
QString chosenFile(QFileDialog* dialog)
{
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

} // namespace

// The frame is parented to the returned window and lives and dies with it. aFrame hands the frame
// back so the caller can set handlers, such as SetOnPostData, before showing the window.
std::unique_ptr<QDialog> TFrmHtmlView::CreateForm(TFrmHtmlView*& aFrame)
{
    std::unique_ptr<QDialog> form = std::make_unique<FormWindow>();
    form->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint);
    aFrame = new TFrmHtmlView(form.get());
    fillWindow(form.get(), aFrame);
    form->resize(1000, 600);
    return form;
}

TFrmHtmlView::TFrmHtmlView(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFrmHtmlView>())
{
    ui->setupUi(this);
    ui->dxBarButton1->setIcon(widgets::themeIcon(QStringLiteral("document-open")));
    ui->dxBarButton2->setIcon(widgets::themeIcon(QStringLiteral("document-save")));
    ui->dxBarButton5->setIcon(widgets::themeIcon(QStringLiteral("document-send")));
    ui->dxBarButton4->setIcon(widgets::themeIcon(QStringLiteral("document-print")));
    const std::pair<QAction*, void (TFrmHtmlView::*)()> commands[] = {
        {ui->dxBarButton1, &TFrmHtmlView::dxBarButton1Click},
        {ui->dxBarButton2, &TFrmHtmlView::dxBarButton2Click},
        {ui->dxBarButton5, &TFrmHtmlView::dxBarButton5Click},
        {ui->dxBarButton4, &TFrmHtmlView::dxBarButton4Click},
    };
    // Each click runs under runGuarded. The member pointer is captured by value because the array
    // is local to the constructor.
    for (const auto& [action, click] : commands)
        connect(action, &QAction::triggered, this,
                [this, click = click] { widgets::runGuarded([&] { (this->*click)(); }); });

    htmlview::THtmlViewer& viewer = *ui->HtmlViewer1;
    viewer.ControlFactory = AddFormControl;
    viewer.OnFormSubmit = [this](const QString&, const QString&, const QString&, const QString&,
                                 const QStringList& Results) { HtmlViewer1FormSubmit(Results); };
    viewer.OnObjectTag = [this](htmlview::ObjectPanel* Panel, const htmlview::AttributeList& Attributes,
                                const htmlview::AttributeList&,
                                bool& WantPanel) { HtmlViewer1ObjectTag(Panel, Attributes, WantPanel); };
    viewer.OnPanelPrint = [this](htmlview::ObjectPanel* Panel, QPainter& Canvas, const QRect& Rect) {
        HtmlViewer1PanelPrint(Panel, Canvas, Rect);
    };
    viewer.OnParseEnd = [this] { HtmlViewer1ParseEnd(); };
    viewer.OnScript = [this](const QString&, const QString&, const QString&, const QString& Script) {
        HtmlViewer1Script(Script);
    };

    // Both dialogs are children of this widget and are reused on every open and save instead of
    // being rebuilt.
    OpenDialog1 = dataFileDialog(this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    SaveDialog1 = dataFileDialog(this, QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave);
    // No overwrite prompt: SaveValuesFile replaces an existing file.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
}

TFrmHtmlView::~TFrmHtmlView() = default;

void TFrmHtmlView::LoadTemplate(const QString& aText)
{
    // The previous page's script is dropped before the new page can store its own through
    // HtmlViewer1Script.
    FScript.clear();
    const QString page = ScriptModule->RunServerPage(aText);
    // When the first program argument is DEBUG, the script's output and source are shown before
    // the page is loaded.
    if (QCoreApplication::arguments().value(1) == u"DEBUG")
        ShowTextWindow(QStringLiteral("messages"), ScriptModule->OutputText().join(u"\r\n") +
                                                       QStringLiteral("\r\n\r\n------------------") +
                                                       ScriptModule->ScriptText());
    // An interrupted run raises its last output line, and the page is not loaded.
    if (ScriptModule->RunInterrupted())
        throw sysutils::Exception(ScriptModule->OutputText().constLast());
    ui->HtmlViewer1->LoadFromString(page);
}

void TFrmHtmlView::HtmlViewer1Script(const QString& Script)
{
    // Line breaks are normalised to CR LF. Each script block overwrites the previous one, so only
    // the last is kept.
    FScript = sysutils::splitLines(Script).join(QStringLiteral("\r\n"));
}

void TFrmHtmlView::HtmlViewer1ObjectTag(htmlview::ObjectPanel* Panel, const htmlview::AttributeList& Attributes,
                                        bool& WantPanel)
{
    AddLabelTag(*ui->HtmlViewer1, Panel, Attributes, WantPanel);
}

void TFrmHtmlView::HtmlViewer1PanelPrint(htmlview::ObjectPanel* Panel, QPainter& Canvas, const QRect& Rect)
{
    PrintLabelPanel(Panel, Canvas, Rect);
}

void TFrmHtmlView::HtmlViewer1ParseEnd()
{
    // A page without script compiles and calls nothing.
    if (FScript.isEmpty())
        return;
    if (!ScriptModule->Compile(FScript, ui->HtmlViewer1)) {
        // Stopped as a run is stopped: the same error, not a compiler's listing.
        if (ScriptModule->RunInterrupted())
            throw sysutils::Exception(ScriptModule->OutputText().constLast());
        ShowTextWindow(QStringLiteral("Errore"), ScriptModule->OutputText().join(u"\r\n"));
        return;
    }
    // DesktopLoad is called only after a successful compile.
    ScriptModule->CallScriptProc(QStringLiteral("DesktopLoad"));
}

void TFrmHtmlView::SubmitFirstForm()
{
    // Cleared first, so a page with no controls leaves an empty text to save or send.
    FSubmitData.clear();
    const auto& controls = ui->HtmlViewer1->SectionList().FormControlList;
    if (controls.empty())
        return;
    // The form of the first control in the section list is submitted. Its values arrive through
    // OnFormSubmit into FSubmitData.
    controls.front()->MyForm->SubmitTheForm(QString());
    // The viewer posts the submission; only that is delivered here, no input of the user.
    QCoreApplication::sendPostedEvents(ui->HtmlViewer1, QEvent::MetaCall);
}

void TFrmHtmlView::HtmlViewer1FormSubmit(const QStringList& Results)
{
    // Every entry gets a CR LF ending, the same text that SaveValuesFile splits into lines again.
    FSubmitData = ValuesText(Results);
}

void TFrmHtmlView::dxBarButton1Click()
{
    const QString path = chosenFile(OpenDialog1);
    // A cancelled dialog loads nothing.
    if (!path.isEmpty())
        RestorePostData(LoadValuesFile(path));
}

// A text area's further lines go back into it rather than being dropped as lines of no control.
void TFrmHtmlView::RestorePostData(const QStringList& aValues)
{
    // Only the first form of the page is restored.
    const auto& forms = ui->HtmlViewer1->htmlFormList();
    if (forms.empty())
        return;
    QStringList names;
    QStringList textAreas;
    for (const htmlview::TFormControlObj* control : forms.front()->ControlList) {
        names << control->FName;
        // Text areas are the multi-line controls whose continuation lines JoinContinuedValues
        // joins back.
        if (dynamic_cast<const htmlview::TTextAreaFormControlAbsObj*>(control))
            textAreas << control->FName;
    }
    const QStringList refused = ui->HtmlViewer1->SetFormData({JoinContinuedValues(aValues, names, textAreas)});
    // Any values the viewer refuses raise one error that lists all of them, one per line.
    if (!refused.isEmpty())
        throw sysutils::Exception(QStringLiteral("Questi valori del file non sono stati caricati:\r\n") +
                                  refused.join(QStringLiteral("\r\n")));
}

void TFrmHtmlView::dxBarButton2Click()
{
    const QString path = chosenFile(SaveDialog1);
    if (path.isEmpty())
        return;
    // The submission happens only after a file is chosen, so cancelling submits nothing.
    SubmitFirstForm();
    SaveValuesFile(path, FSubmitData);
}

void TFrmHtmlView::dxBarButton4Click()
{
    // PrintScale stays on the viewer for later prints as well.
    ui->HtmlViewer1->PrintScale = 1.5;
    const std::unique_ptr<QPrintPreviewDialog> preview = ui->HtmlViewer1->CreatePrintPreview(this);
    preview->setWindowState(Qt::WindowMaximized);
    preview->exec();
}

void TFrmHtmlView::dxBarButton5Click()
{
    SubmitFirstForm();
    // Without a handler, nothing is sent and the window stays open.
    if (!FOnPostData)
        return;
    FOnPostData(FSubmitData);
    // Ends the modal window with result 1 when the frame's parent is a dialog, as in CreateForm.
    if (auto* form = qobject_cast<QDialog*>(parentWidget()))
        form->done(1);
}

void TFrmHtmlView::SetOnPostData(TSendPostDataEvent handler)
{
    FOnPostData = std::move(handler);
    // Setting a handler shows the send button.
    ui->dxBarButton5->setVisible(true);
}

void TFrmHtmlView::ShowTextWindow(const QString& aCaption, const QString& aText)
{
    QDialog window(this);
    window.setWindowTitle(aCaption);
    auto* memo = new QPlainTextEdit(&window);
    memo->setObjectName(QStringLiteral("Memo"));
    // Line breaks are rejoined with LF for the text editor.
    memo->setPlainText(sysutils::splitLines(aText).join(u'\n'));
    fillWindow(&window, memo);
    window.resize(640, 480);
    window.exec();
}
