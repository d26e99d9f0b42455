/*
 * Tests the HTML form view window. Each test starts in init with a fresh script module and view
 * window, loads a server-page template through LoadTemplate, then triggers the toolbar actions
 * Carica, Salva, Invia Provincia and Stampa and inspects controls found by id in the viewer's
 * section list. A ModalWindows object answers or records the dialogs a step opens. Messages sent
 * to the widgets failure handler collect in failures_, and posted text is captured through
 * SetOnPostData. cleanup undoes init in reverse order, and main removes an optional DEBUG first
 * argument before QTest sees the rest.
 */
#include "Dodovozor/DmScript.h"
#include "FViewHtml.h"
#include "FormPage.h"
#include "InkBox.h"
#include "LabelControl.h"
#include "ModalWindows.h"
#include "PdfWords.h"
#include "TLabelObj.h"
#include "TcxCheckBoxFormControlObj.h"
#include "TcxEditFormControlObj.h"
#include "TcxListBoxFormControlObj.h"
#include "TcxTextAreaFormControlObj.h"
#include "WindowGrab.h"
#include "htmlview/PagePanel.h"
#include "htmlview/THtmlViewer.h"
#include "htmlview/ThtmlForm.h"
#include "sysutils/Exception.h"
#include "widgets/Failure.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace htmlview;

namespace {

// The server page that prints the page.
QString serverPage(const QString& page)
{
    // The markup between the two tags becomes output of the server script's begin..end block;
    // debugMessages shows such a page compiled to "begin Print('<p>Ciao</p>'); end.".
    return QStringLiteral("<% begin %>") + page + QStringLiteral("<% end. %>");
}

// A page of every kind of control, each holding a value, and a text area of two lines.
const QString formPage = QStringLiteral(R"(<form>
<input type="hidden" name="Codice" value="PD123">
<input type="text" id="Nome" name="Nome" value="Hotel Città">
<input type="text" name="Spento" value="no" disabled>
<input type="checkbox" id="Piscina" name="Piscina" value="S" checked>
<input type="checkbox" name="Sauna">
<select id="Lingue" name="Lingue" multiple><option value="EN" selected>Inglese</option><option value="DE" selected>Tedesco</option><option value="FR">Francese</option></select>
<textarea id="Note" name="Note">prima riga
seconda riga</textarea>
<input type="submit" id="Invia" name="Azione" value="Invia">
</form>)");

// The text formPage gives when sent or saved: one Name=Value line per control, each ending in
// CRLF. The disabled "Spento", the unchecked "Sauna" and the submit button give no line. The
// checked box gives its value S, each selected option gets a line, and the text area's second line
// follows with no name.
const QString formValues = QStringLiteral("Codice=PD123\r\nNome=Hotel Città\r\nPiscina=S\r\nLingue=EN\r\nLingue=DE\r\n"
                                          "Note=prima riga\r\nseconda riga\r\n");

// Gives "(missing)" rather than empty bytes when the file cannot be opened, so a missing file
// never equals the empty file pageWithoutForms expects.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure QVERIFY returns only from this helper, so the calling test goes on and fails on
    // its later checks.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The text a text window shows, and its caption, read as it closes.
ModalWindows::Handler readTextWindow(QString& caption, QString& text)
{
    // The lambda captures caption and text by reference, so both must outlive the ModalWindows
    // that runs it. The grab is named from the caption, e.g. "TFrmHtmlView_Errore".
    return Answer::close([&caption, &text](QWidget* window) {
        caption = window->windowTitle();
        text = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->toPlainText();
        SaveWindowGrab(window, QStringLiteral("TFrmHtmlView_") + caption);
    });
}

// Whether the picture holds dark pixels.
bool hasInk(const QImage& image)
{
    // Checks pixels row by row and stops at the first whose grey level is below 100 on the 0–255
    // scale.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

QRectF scaled(const QRectF& rect, double factor)
{
    // Scales the position as well as the size, so (10, 20, 30×5) times 2 becomes (20, 40, 60×10);
    // used to map screen rectangles onto printed pages.
    return QRectF(rect.topLeft() * factor, rect.size() * factor);
}

} // namespace

class FormViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void capacityTemplate();
    void pageScripts_data();
    void pageScripts();
    void compileFailureShowsErrore();
    void loadFailures_data();
    void loadFailures();
    void serverPageFailureGivesAnEmptyPage();
    void labelObjects();
    void sendPostsTheValuesText();
    void sendFailureKeepsTheWindowOpen();
    void pageWithoutForms();
    void saveAndLoad();
    void dataFilesRead_data();
    void dataFilesRead();
    void dataFileFailures();
    void printing();
    void labelsPrintAsOnScreen();
    void debugMessages();

private:
    // Looks the viewer up by object name on each call and dereferences the result.
    THtmlViewer& viewer() { return *view_->findChild<THtmlViewer*>(QStringLiteral("HtmlViewer1")); }
    QAction* command(const char* name) { return view_->findChild<QAction*>(QString::fromLatin1(name)); }
    // dynamic_cast gives nullptr when the id is not listed or names an object of another type;
    // labelObjects checks this with QVERIFY.
    template <class T> T* object(const QString& id) { return dynamic_cast<T*>(viewer().SectionList().IDNameList.Find(id)); }
    QString submission();
    QString textOf(const QString& id) { return object<TcxEditFormControlObj>(id)->Text(); }

    // Owns the script module that the global ScriptModule points to while a test runs.
    std::unique_ptr<TScriptModule> module_;
    std::unique_ptr<QDialog> window_;
    // Filled through CreateForm's out parameter in init.
    TFrmHtmlView* view_ = nullptr;
    // Messages sent to the failure handler during one test; init empties it.
    QStringList failures_;
    QStringList posted_;
    // One temporary folder shared by every test of the object; each test writes a file of its own
    // name into it.
    QTemporaryDir dir_;
};

void FormViewTest::init()
{
    // The module is created and published through the global ScriptModule before the window is
    // built.
    module_ = std::make_unique<TScriptModule>();
    ScriptModule = module_.get();
    window_ = TFrmHtmlView::CreateForm(view_);
    window_->setWindowTitle(QStringLiteral("Consistenza"));
    window_->show();
    failures_.clear();
    posted_.clear();
    // Messages are collected rather than shown, so tests can compare them and nothing blocks.
    widgets::setFailureHandler([this](const QString& message) { failures_ << message; });
}

void FormViewTest::cleanup()
{
    // Runs in the reverse order of init. The window is destroyed while ScriptModule still points
    // to a live module, then the pointer is cleared before the module is freed.
    widgets::setFailureHandler(nullptr);
    window_.reset();
    ScriptModule = nullptr;
    module_.reset();
}

// What "Invia Provincia" posts.
QString FormViewTest::submission()
{
    // Clearing first means value(0) sees only what this trigger posts. "(nothing posted)" tells no
    // call apart from a posted empty text, which serverPageFailureGivesAnEmptyPage expects.
    posted_.clear();
    view_->SetOnPostData([this](const QString& aValues) { posted_ << aValues; });
    command("dxBarButton5")->trigger();
    return posted_.value(0, QStringLiteral("(nothing posted)"));
}

void FormViewTest::window()
{
    // The window opens at 1000×600 and the view fills its whole client area.
    QCOMPARE(window_->size(), QSize(1000, 600));
    QCOMPARE(view_->geometry(), window_->rect());
    auto* toolbar = view_->findChild<QToolBar*>(QStringLiteral("dxBarManager1"));
    QStringList buttons;
    for (QAction* action : toolbar->actions())
        buttons << action->objectName() + u'=' + action->text() + u'|' + action->toolTip();
    // The toolbar order is Carica, Salva, Invia Provincia, Stampa, so button 5 comes before button
    // 4.
    QCOMPARE(buttons, (QStringList{"dxBarButton1=Carica|Carica", "dxBarButton2=Salva|Salva",
                                   "dxBarButton5=Invia Provincia|Invia Provincia", "dxBarButton4=Stampa|Stampa"}));
    QCOMPARE(toolbar->iconSize(), QSize(28, 28));
    // Until SetOnPostData is called, the send action is hidden and triggering it leaves the window
    // open.
    QVERIFY(!command("dxBarButton5")->isVisible());
    // Nothing happens without a handler, whatever the page.
    command("dxBarButton5")->trigger();
    QVERIFY(window_->isVisible());
    view_->SetOnPostData(nullptr);
    // Calling SetOnPostData, even with a null handler, shows the send action.
    QVERIFY(command("dxBarButton5")->isVisible());
}

// A Province template: its server page makes the rows, its page script fills the form in.
void FormViewTest::capacityTemplate()
{
    // A handler that ignores the text, so the send action is available while the template loads.
    view_->SetOnPostData([](const QString&) {});
    ModalWindows windows;
    view_->LoadTemplate(readFixture(QStringLiteral("consistenza.tpl")));
    // On an unexpected dialog, the module's output lines are printed to explain the failure.
    QVERIFY2(windows.unexpected().isEmpty(), qPrintable(ScriptModule->OutputText().join(u'\n')));
    QCOMPARE(object<TLabelObj>(QStringLiteral("lblTitolo"))->caption(), QStringLiteral("Struttura PD123 - anno 2014"));
    QCOMPARE(textOf(QStringLiteral("Responsabile")), QStringLiteral("Maria Rossi"));
    QCOMPARE(object<TcxListBoxFormControlObj>(QStringLiteral("Lingue"))->TheOptions().Count(), 4);
    QCoreApplication::processEvents();
    SaveWindowGrab(window_.get(), QStringLiteral("TFrmHtmlView_consistenza"));
    SaveWindowGrab(viewer().PagePanelWidget(), QStringLiteral("TFrmHtmlView_consistenza_pagina"));
    // The first printed page, at the scale "Stampa" sets, on A4 at 100 dpi within the margins.
    viewer().PrintScale = 1.5;
    // A4 at 100 dpi is about 827×1169 pixels, so this size leaves about 0.8 inch of margin on each
    // side.
    QImage paper(669, 1012, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    // The callback given last returns false on every call.
    viewer().PrintPages(painter, paper.size(), 100, [] { return false; });
    painter.end();
    paper.save(QCoreApplication::applicationDirPath() + QStringLiteral("/TFrmHtmlView_stampa.png"));
    // Besides the typed values, a checked box without a value attribute sends "checked", as the
    // Sauna line in dataFilesRead's utf-16 row shows, and each empty field still gives a "Name="
    // line.
    QCOMPARE(submission(), QStringLiteral("CodStruttura=PD123\r\nAnno=2014\r\nTipologia=ALB\r\nStelle=3\r\n"
                                          "ApertoDal=2014-03-15\r\nApertoAl=2014-11-02\r\nResponsabile=Maria Rossi\r\n"
                                          "Telefono=\r\nCamere1=0\r\nLetti1=0\r\nCamere2=0\r\nLetti2=0\r\nCamere3=0\r\nLetti3=0\r\n"
                                          "Camere4=0\r\nLetti4=0\r\nCamere5=0\r\nLetti5=0\r\nParcheggio=checked\r\n"
                                          "Wifi=S\r\nLingue=EN\r\nNote=\r\n"));
}

void FormViewTest::pageScripts_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("lastOutput");
    // The edit each case's DesktopLoad writes into; its text is compared with "out".
    const QString out = QStringLiteral("<input type=\"text\" id=\"Esito\" name=\"Esito\">");
    const QString load = QStringLiteral("<script>procedure DesktopLoad; begin Esito.Text := '%1'; end;</script>");
    // With no script, the page still runs, and the last output line is "Succesfully executed",
    // spelled as the module prints it.
    QTest::newRow("no script") << out << "" << "Succesfully executed";
    // Only the last script's DesktopLoad runs, so Esito reads "secondo".
    QTest::newRow("the last of two scripts") << out + load.arg("primo") + load.arg("secondo") << "secondo"
                                             << "Compiled succesfully";
    // A script of any type replaces the earlier one, so the empty procedure runs and Esito stays
    // empty.
    QTest::newRow("a script of another type counts")
        << out + load.arg("primo") + "<script type=\"text/javascript\">procedure DesktopLoad; begin end;</script>"
        << "" << "Compiled succesfully";
    // The empty src script replaces the first, so the output matches the no-script case.
    QTest::newRow("a script naming a file has no content")
        << out + load.arg("primo") + "<script src=\"pagina.pas\"></script>" << "" << "Succesfully executed";
    QTest::newRow("a page element with an id is a variable")
        << out + "<div id=\"Blk\">blocco</div><script>procedure DesktopLoad; begin if Blk <> nil then Esito.Text := "
                 "'caricato'; end;</script>"
        << "caricato" << "Compiled succesfully";
    QTest::newRow("a script with warnings loads")
        << out + "<script>var Pronto: Boolean; procedure DesktopLoad; begin Pronto := Pronto or True; "
                 "if Pronto then Esito.Text := 'avvisi'; end;</script>"
        << "avvisi" << "Compiled succesfully";
    // Inside the server script's string, '' stands for one quote, so the page gets Esito.Text :=
    // 'S' + 'P' and shows "SP".
    QTest::newRow("printed by the server page")
        << "<% Print('" + out +
               "'); Print('<script>procedure DesktopLoad; begin Esito.Text := ''S'' + ''P''; end;</script>'); %>"
        << "SP" << "Compiled succesfully";
}

void FormViewTest::pageScripts()
{
    QFETCH(QString, page);
    QFETCH(QString, out);
    QFETCH(QString, lastOutput);
    // Records any dialog that no handler expected; checked empty at the end.
    ModalWindows windows;
    view_->LoadTemplate(serverPage(page));
    QCOMPARE(textOf(QStringLiteral("Esito")), out);
    QCOMPARE(ScriptModule->OutputText().last(), lastOutput);
    QVERIFY(windows.unexpected().isEmpty());
}

void FormViewTest::compileFailureShowsErrore()
{
    ModalWindows windows;
    QString caption;
    QString text;
    // The compile failure opens a text window captioned "Errore"; readTextWindow reads it and
    // closes it.
    windows.expect(readTextWindow(caption, text));
    view_->LoadTemplate(serverPage(QStringLiteral("<input type=\"text\" id=\"Esito\" name=\"Esito\" value=\"pagina\">"
                                                  "<script>procedure DesktopLoad; begin Esito.Id := 'x'; end;</script>")));
    QCOMPARE(caption, QStringLiteral("Errore"));
    // The window shows exactly the module's output lines: first "Compiling", third "Compiling
    // failed".
    QCOMPARE(text.split(u'\n'), ScriptModule->OutputText());
    QCOMPARE(text.split(u'\n').first(), QStringLiteral("Compiling"));
    QCOMPARE(text.split(u'\n').value(2), QStringLiteral("Compiling failed"));
    // The page stays, without its script.
    QCOMPARE(textOf(QStringLiteral("Esito")), QStringLiteral("pagina"));
    QVERIFY(windows.allHandled());
}

void FormViewTest::loadFailures_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    const QString edit = QStringLiteral("<input type=\"text\" id=\"Esito\" name=\"Esito\">");
    // A script without DesktopLoad fails at load with "Unknown procedure".
    QTest::newRow("no DesktopLoad") << edit + "<script>procedure Carica; begin end;</script>"
                                    << "Unknown procedure";
    QTest::newRow("fails inside DesktopLoad")
        << edit + "<script>procedure DesktopLoad; begin RaiseException(erCustomError, 'Modulo scaduto'); end;</script>"
        << "Modulo scaduto";
    QTest::newRow("endless page script")
        << edit + "<script>procedure DesktopLoad; begin while True do ; end;</script>"
        << "Lo script è stato interrotto: non è terminato entro 0,02 secondi.";
    QTest::newRow("endless server page") << "<% while True do ; %>" + edit
                                         << "Lo script è stato interrotto: non è terminato entro 0,02 secondi.";
    // Angle must be an integer; labelObjects shows the hex form $5A is accepted.
    QTest::newRow("label angle not a number") << "<object type=\"label\" Angle=\"retto\"></object>"
                                              << "'retto' non è un numero intero valido";
    // The expected message quotes the name twice, as the check finds it.
    QTest::newRow("label name not an identifier") << "<object type=\"label\" name=\"1a\"></object>"
                                                  << "''1a'' is not a valid component name";
}

void FormViewTest::loadFailures()
{
    QFETCH(QString, page);
    QFETCH(QString, message);
    // A 20 ms limit makes the endless loops stop fast and fixes the time quoted in their message.
    ScriptModule->SetRunTimeLimit(std::chrono::milliseconds(20));
    try {
        view_->LoadTemplate(serverPage(page));
        // Reached only if LoadTemplate returns without throwing.
        QFAIL("the load went through");
    } catch (const sysutils::Exception& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
    // A failed load leaves no form controls.
    QVERIFY(viewer().SectionList().FormControlList.empty());
}

void FormViewTest::serverPageFailureGivesAnEmptyPage()
{
    ModalWindows windows;
    // The server script fails to compile, yet the load does not throw and no dialog opens.
    view_->LoadTemplate(QStringLiteral("<% begin %><input name=\"Nome\"><% Stampa('x'); end. %>"));
    QCOMPARE(ScriptModule->OutputText().last(), QStringLiteral("Server Compiling failed"));
    QVERIFY(viewer().SectionList().FormControlList.empty());
    // An empty text is still posted, unlike the "(nothing posted)" marker.
    QCOMPARE(submission(), QString());
    QVERIFY(windows.unexpected().isEmpty());
}

void FormViewTest::labelObjects()
{
    // The first label's Angle "$5A" is hex for 90, and its "Center" reads back in lower case.
    view_->LoadTemplate(serverPage(QStringLiteral(
        "<object type=\"label\" id=\"Titolo\" name=\"lblTitolo\" caption=\"Consistenza\" HAlign=\"Center\" "
        "VAlign=\"bottom\" Angle=\"$5A\" width=\"200\" height=\"200\"></object>"
        "<object type=\"label\" name=\"lblSenzaId\" caption=\"Senza identificativo\"></object>"
        "<object type=\"Label\" id=\"Maiuscola\" caption=\"Maiuscola\"></object>")));
    auto* title = object<TLabelObj>(QStringLiteral("Titolo"));
    QVERIFY(title);
    QCOMPARE(title->Name(), QStringLiteral("lblTitolo"));
    QCOMPARE(title->caption() + u'|' + title->HAlign() + u'|' + title->VAlign(),
             QStringLiteral("Consistenza|center|bottom"));
    QCOMPARE(title->Angle(), 90);
    QCOMPARE(title->FLabel->size(), QSize(200, 200));
    // Only "Titolo" is listed. lblSenzaId has no id, and the type="Label" object with id
    // "Maiuscola" makes no label, as the two-entry list below confirms.
    QCOMPARE(viewer().SectionList().IDNameList.Count(), 1);
    QStringList labels;
    for (LabelControl* label : viewer().findChildren<LabelControl*>())
        labels << label->objectName() + u'=' + label->caption();
    // findChildren has no defined order, so the list is sorted before comparing.
    labels.sort();
    QCOMPARE(labels, (QStringList{"lblSenzaId=Senza identificativo", "lblTitolo=Consistenza"}));
}

void FormViewTest::sendPostsTheValuesText()
{
    view_->LoadTemplate(serverPage(formPage));
    // A submit button of the page only refreshes the values the view keeps.
    view_->SetOnPostData([this](const QString& aValues) { posted_ << aValues; });
    // The page's own submit button posts nothing and leaves the window open.
    QTest::mouseClick(object<TFormControlObj>(QStringLiteral("Invia"))->TheControl(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(posted_.isEmpty());
    QVERIFY(window_->isVisible());

    // The toolbar send posts formValues, then the dialog accepts with result 1 and hides.
    QCOMPARE(submission(), formValues);
    QCOMPARE(window_->result(), 1);
    QVERIFY(!window_->isVisible());
}

void FormViewTest::sendFailureKeepsTheWindowOpen()
{
    view_->LoadTemplate(serverPage(formPage));
    object<TcxEditFormControlObj>(QStringLiteral("Nome"))->SetText(QStringLiteral("Albergo Sole"));
    // A throwing handler sends its message to the failure handler; the window stays open with
    // result 0 and the edited text kept.
    view_->SetOnPostData([](const QString&) { throw sysutils::Exception(QStringLiteral("Password errata")); });
    command("dxBarButton5")->trigger();
    QCOMPARE(failures_, QStringList{"Password errata"});
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->result(), 0);
    QCOMPARE(textOf(QStringLiteral("Nome")), QStringLiteral("Albergo Sole"));
}

void FormViewTest::pageWithoutForms()
{
    view_->LoadTemplate(serverPage(QStringLiteral("<h1>Nessun modulo</h1><object type=\"label\" id=\"Nota\"></object>")));
    const QString path = dir_.filePath(QStringLiteral("vuoto.ohd"));
    ModalWindows windows;
    // chooseFile answers the file dialog with this path.
    windows.expect(Answer::chooseFile(path));
    command("dxBarButton2")->trigger();
    // The file is written but empty; a missing file would read "(missing)".
    QCOMPARE(fileBytes(path), QByteArray());
    QCOMPARE(submission(), QString());
    // With no forms, sending posts an empty text and still accepts.
    QCOMPARE(window_->result(), 1);
}

// Saved values come back into every control, the text area with all its lines.
void FormViewTest::saveAndLoad()
{
    view_->LoadTemplate(serverPage(formPage));
    object<TcxEditFormControlObj>(QStringLiteral("Nome"))->SetText(QStringLiteral("Città di Castello € 5, Łódź"));
    const QString path = dir_.filePath(QStringLiteral("consistenza.ohd"));
    // Older, longer content checks that saving replaces the whole file rather than overwriting its
    // start.
    writeFile(path, "vecchio contenuto, più lungo di quello nuovo\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    ModalWindows windows;
    windows.expect(Answer::chooseFile(path));
    command("dxBarButton2")->trigger();
    QVERIFY(windows.allHandled());
    // Saved in windows-1252: à is E0, € is 80 and ó is F3. Ł and ź come out as plain L and z. The
    // literal is split after \xF3 so the hex escape does not swallow the "d".
    QCOMPARE(fileBytes(path), QByteArray("Codice=PD123\r\nNome=Citt\xE0 di Castello \x80 5, L\xF3" "dz\r\nPiscina=S\r\n"
                                         "Lingue=EN\r\nLingue=DE\r\nNote=prima riga\r\nseconda riga\r\n"));

    // Reloading resets the form; Piscina is then unchecked so the load must check it again.
    view_->LoadTemplate(serverPage(formPage));
    object<TcxCheckBoxFormControlObj>(QStringLiteral("Piscina"))->SetChecked(false);
    windows.expect(Answer::chooseFile(path));
    command("dxBarButton1")->trigger();
    QVERIFY(windows.allHandled());
    // The loaded name reads "Lódz", the file's windows-1252 bytes decoded.
    QCOMPARE(submission(), QStringLiteral("Codice=PD123\r\nNome=Città di Castello € 5, Lódz\r\nPiscina=S\r\n"
                                          "Lingue=EN\r\nLingue=DE\r\nNote=prima riga\r\nseconda riga\r\n"));
}

void FormViewTest::dataFilesRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("values");
    // Check boxes start unchecked; the other controls keep what no line names.
    const QString page = QStringLiteral("Codice=PD123\r\n");
    const QString languages = QStringLiteral("Lingue=EN\r\nLingue=DE\r\n");
    const QString notes = QStringLiteral("Note=prima riga\r\nseconda riga\r\n");
    // Lone CRs split lines and NOME matches Nome whatever the case. "piscina=" leaves the box
    // unchecked, Lingue=FR selects only FR, and the note becomes "uno".
    QTest::newRow("windows-1252, lone CRs, names in any case")
        << QByteArray("NOME=Citt\xE0\rpiscina=\rLingue=FR\rNote=uno")
        << page + "Nome=Città\r\nLingue=FR\r\nNote=uno\r\n";
    // The UTF-8 mark sets the decoding. Output follows the page's control order, not the file's,
    // and both languages named are selected.
    QTest::newRow("utf-8 mark, lines in another order, LFs")
        << QByteArray("\xEF\xBB\xBFNote=perch\xC3\xA9\nLingue=DE\nNome=Citt\xC3\xA0\nLingue=FR\n")
        << page + "Nome=Città\r\nLingue=DE\r\nLingue=FR\r\nNote=perché\r\n";
    // A UTF-16LE file with its mark. Piscina is not named and so unchecked, Sauna=checked checks
    // the box, and Lingue and Note keep the page's values.
    QTest::newRow("utf-16 mark")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
               QStringLiteral("Nome=Łódź\r\nSauna=checked\r\n")))
        << page + "Nome=Łódź\r\nSauna=checked\r\n" + languages + notes;
    // A line without "=", one with an empty name and one for no control are all ignored.
    QTest::newRow("lines without a name or for no control")
        << QByteArray("senza uguale\r\n=vuoto\r\nAltro=1\r\nNome=Sole\r\n") << page + "Nome=Sole\r\n" + languages + notes;
    // Lines after "Note=" that name no control join the text area: an empty line and "due=3".
    // "Nome=Sole" ends it, and the later unnamed line is dropped.
    QTest::newRow("further lines of the text area")
        << QByteArray("Note=uno\r\n\r\ndue=3\r\nNome=Sole\r\nriga di nessuno\r\n")
        << page + "Nome=Sole\r\n" + languages + "Note=uno\r\n\r\ndue=3\r\n";
    // An empty file leaves every value as the page sets it, except that Piscina is unchecked.
    QTest::newRow("empty file") << QByteArray() << page + "Nome=Hotel Città\r\n" + languages + notes;
    QByteArray every;
    for (int byte = 0; byte < 256; ++byte)
        every += char(byte);
    // The bytes 0–255, CR and LF among them, follow "Nome=", so only the text up to "Nome=" is
    // compared, as marked by "(and the rest)".
    QTest::newRow("every byte") << "Nome=" + every + "\r\nNote=fine" << page + "Nome=(and the rest)";
}

void FormViewTest::dataFilesRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, values);
    view_->LoadTemplate(serverPage(formPage));
    const QString path = dir_.filePath(QStringLiteral("letto.ohd"));
    writeFile(path, bytes);
    ModalWindows windows;
    windows.expect(Answer::chooseFile(path));
    command("dxBarButton1")->trigger();
    QVERIFY(windows.allHandled());
    // The failures are printed to explain a failed check.
    QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join(u'\n')));
    const QString sent = submission();
    const QString rest = QStringLiteral("(and the rest)");
    // For the marked row, the sent text must start with the expected text less the marker, i.e.
    // "Codice=PD123\r\nNome=".
    if (values.endsWith(rest))
        QVERIFY2(sent.startsWith(values.chopped(rest.size())), qPrintable(sent));
    else
        QCOMPARE(sent, values);
}

void FormViewTest::dataFileFailures()
{
    view_->LoadTemplate(serverPage(formPage));
    const QString path = dir_.filePath(QStringLiteral("protetto.ohd"));
    writeFile(path, "Nome=prima\r\n");
    // Read-only, so Salva cannot write the file.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ModalWindows windows;
    windows.expect(Answer::chooseFile(path));
    command("dxBarButton2")->trigger();
    QCOMPARE(failures_.size(), 1);
    // Exactly one message, starting "Impossibile scrivere il file"; the file keeps its old bytes,
    // and the form keeps its values.
    QVERIFY2(failures_.first().startsWith(QStringLiteral("Impossibile scrivere il file")), qPrintable(failures_.first()));
    QCOMPARE(fileBytes(path), QByteArray("Nome=prima\r\n"));
    QCOMPARE(submission(), formValues);
}

void FormViewTest::printing()
{
    view_->LoadTemplate(serverPage(QStringLiteral(
        "<object type=\"label\" caption=\"ETICHETTA STAMPATA\" width=\"300\" height=\"40\"></object>")));
    ModalWindows windows;
    bool maximised = false;
    // Expects a print preview, notes whether it opened maximised, then closes it.
    windows.expect(Answer::with<QPrintPreviewDialog>(
        [&maximised](QPrintPreviewDialog* preview) {
            maximised = preview->windowState() & Qt::WindowMaximized;
            preview->close();
        }));
    command("dxBarButton4")->trigger();
    QVERIFY(windows.allHandled());
    QVERIFY(maximised);
    // Stampa leaves the viewer's print scale at 1.5.
    QCOMPARE(viewer().PrintScale, 1.5);

    // The label object prints through its label, over a white page.
    QImage paper(800, 1100, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    // Prints at 96 dpi on white paper; hasInk then finds the label's dark caption.
    viewer().PrintPages(painter, paper.size(), 96, [] { return false; });
    painter.end();
    QVERIFY(hasInk(paper));
}

// Labels print in the printer's own resolution, where and as the screen shows them: a PDF holds
// their caption as text, and a turned caption keeps its place and direction.
void FormViewTest::labelsPrintAsOnScreen()
{
    view_->LoadTemplate(serverPage(QStringLiteral(
        "<p><object type=\"label\" caption=\"ETICHETTA NITIDA\" width=\"300\" height=\"40\"></object> "
        "<object type=\"label\" caption=\"Totale posti\" Angle=\"90\" HAlign=\"right\" VAlign=\"bottom\" "
        "width=\"40\" height=\"160\"></object></p>")));
    QCoreApplication::processEvents();
    // Both labels are children of the page panel, whose grab gives the screen image.
    const QList<LabelControl*> labels = viewer().PagePanelWidget()->findChildren<LabelControl*>();
    QCOMPARE(labels.size(), 2);
    const QImage screen = viewer().PagePanelWidget()->grab().toImage();
    std::vector<QRect> screenInk;
    for (const LabelControl* label : labels)
        screenInk.push_back(inkBox(screen, QRect(label->parentWidget()->pos() + label->pos(), label->size()), 128));
    // The plain caption is more than three times wider than tall, and the turned one more than
    // three times taller than wide.
    QVERIFY(screenInk[0].width() > 3 * screenInk[0].height());
    QVERIFY(screenInk[1].height() > 3 * screenInk[1].width());

    const double scale = viewer().PrintScale;
    constexpr double dpi = 600;
    // Printed pixels per screen pixel: 600 / 96 × 1.5 = 9.375.
    const double factor = dpi / 96 * scale;
    // 500×250 screen pixels, so 4687×2343 printed pixels at factor 9.375.
    QImage paper(int(500 * factor), int(250 * factor), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    viewer().PrintPages(painter, paper.size(), dpi, [] { return false; });
    painter.end();
    paper.save(QCoreApplication::applicationDirPath() + QStringLiteral("/TFrmHtmlView_etichette_stampa.png"));
    for (const QRect& ink : screenInk) {
        const QRectF expected = scaled(ink, factor);
        // Searches 40 printed pixels beyond the expected box on each side, so a shifted caption is
        // still found.
        const QRect printed = inkBox(paper, expected.toAlignedRect().adjusted(-40, -40, 40, 40), 128);
        // The screen's hinting may move a letter's edge by up to a pixel.
        QVERIFY2(qAbs(printed.left() - expected.left()) <= 1.5 * factor &&
                     qAbs(printed.top() - expected.top()) <= 1.5 * factor &&
                     qAbs(printed.right() - expected.right()) < 2 * factor &&
                     qAbs(printed.bottom() - expected.bottom()) < 2 * factor,
                 qPrintable(QDebug::toString(printed)));
    }

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("etichette.pdf"));
    {
        QPdfWriter writer(pdf);
        // 1200 dpi on A4 with no margins; PrintPages paints at the writer's own resolution.
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        QPainter pdfPainter(&writer);
        viewer().PrintPages(pdfPainter, QSize(writer.width(), writer.height()), writer.resolution(),
                            [] { return false; });
    }
    const std::vector<QRectF> boxes = phraseBoxes(pdfWords(pdf), QStringLiteral("ETICHETTA NITIDA"));
    // The phrase must appear once as text in the PDF.
    QCOMPARE(boxes.size(), size_t(1));
    // At 25.4 mm per inch and 96 pixels per inch, one screen pixel at scale 1.5 is about 0.4 mm.
    const QRectF expected = scaled(screenInk[0], 25.4 / 96 * scale);
    // The left edge must be within 1 mm, the box must straddle the screen box's vertical centre,
    // and the width must be within 2 mm.
    QVERIFY2(qAbs(boxes[0].left() - expected.left()) < 1 && boxes[0].top() < expected.center().y() &&
                 boxes[0].bottom() > expected.center().y() && qAbs(boxes[0].width() - expected.width()) < 2,
             qPrintable(QDebug::toString(boxes[0])));
}

// Run as "test_form_view DEBUG debugMessages" the messages window shows; without, or with
// "debug", it does not.
void FormViewTest::debugMessages()
{
    // QCoreApplication keeps the original arguments, since main strips only the copy QTest gets.
    // The match is exact, so "debug" is stripped but does not show the window.
    const bool debug = QCoreApplication::arguments().value(1) == u"DEBUG";
    ModalWindows windows;
    QString caption;
    QString text;
    if (debug)
        windows.expect(readTextWindow(caption, text));
    // A template with no page script; in DEBUG mode the messages window lists the server compile
    // steps and the generated script.
    view_->LoadTemplate(QStringLiteral("<% begin %><p>Ciao</p><% end. %>"));
    QVERIFY(windows.allHandled());
    QVERIFY(windows.unexpected().isEmpty());
    if (!debug)
        return;
    QCOMPARE(caption, QStringLiteral("messages"));
    // The window ends with a dashed line and the script the server page compiled to.
    QCOMPARE(text, QStringLiteral("Server Compiling\nServer Compiled succesfully\nSuccesfully executed\n\n"
                                  "------------------ begin Print('<p>Ciao</p>'); end. "));
}

// The first argument may be the program's own ("DEBUG"); the test runner gets the others.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A copy of the argument pointers, so removing one leaves the argv that QApplication holds
    // untouched.
    std::vector<char*> arguments(argv, argv + argc);
    // Any case of "debug" is removed before QTest sees it.
    if (argc > 1 && QByteArray(argv[1]).toUpper() == "DEBUG")
        arguments.erase(arguments.begin() + 1);
    FormViewTest test;
    return QTest::qExec(&test, static_cast<int>(arguments.size()), arguments.data());
}

#include "tst_formview.moc"
