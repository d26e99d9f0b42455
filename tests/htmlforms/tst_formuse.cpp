/*
 * Drives a real TFrmHtmlView window with QtTest key, mouse and wheel events, then checks the
 * form's submission lines after each step. Before every test, init builds the script module, the
 * window and a page with a control of each kind, and compares the page's lines with
 * everyKindLines. cleanup tears these down in reverse order. Controls are reached by their HTML id
 * through the viewer's IDNameList, and values are read back from the first form's
 * GetFormSubmission. Reported failures are collected in failures_, and loading and saving go
 * through the window's commands with ModalWindows answering the file dialog.
 */
#include "Dodovozor/DmScript.h"
#include "FViewHtml.h"
#include "InkBox.h"
#include "ModalWindows.h"
#include "TcxDateTimeFormControlObj.h"
#include "WindowGrab.h"
#include "htmlview/THtmlViewer.h"
#include "htmlview/ThtmlForm.h"
#include "widgets/DateLineEdit.h"
#include "widgets/Failure.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using namespace htmlview;

namespace {

// A small red picture as a data: URL.
QString redPictureUrl()
{
    // The picture is filled red so tests can find it by colour. The blue file written in init is
    // the one that must never show.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// A 40 x 40 SVG picture of those elements, after the document type they may begin with.
QByteArray svgPicture(const QString& elements)
{
    // An entity declaration must precede the svg element, so a leading DOCTYPE is kept in front up
    // to and including its closing "]>". For "<!DOCTYPE svg [...]><image .../>", only the image
    // goes inside the svg.
    const qsizetype start = elements.startsWith(QLatin1String("<!DOCTYPE")) ? elements.indexOf(QLatin1String("]>")) + 2 : 0;
    return (elements.left(start) +
            QStringLiteral("<svg xmlns=\"http:/" "/www.w3.org/2000/svg\" xmlns:xlink=\"http:/" "/www.w3.org/1999/xlink\" "
                           "width=\"40\" height=\"40\">%1</svg>")
                .arg(elements.mid(start)))
        .toUtf8();
}

// A capacity form with a control of every kind, long enough to scroll. The picture file beside
// it exists, but a page never loads pictures from files.
QString everyKindPage(const QString& pictureFile)
{
    // Several values are there for later tests. Codice's value is longer than its maxlength,
    // Nome's is wider than its size, and ChiusoDal's is not in yyyy-mm-dd form. The 1500-pixel
    // block makes the page scroll.
    return QStringLiteral(R"(<% begin %><body bgcolor="#fffff0"><img src="%1" width="40" height="20"> <img src="file://%2" alt="Stemma della Provincia">
<form>
<p>Denominazione <input type="text" id="Nome" name="Nome" size="8" value="Reggio nell'Emilia"> Codice <input type="text" id="Codice" name="Codice" maxlength="3" value="PD123"></p>
<p>Tipologia <select id="Tipologia" name="Tipologia"><option value="ALB" selected>Albergo<option value="BB">B&amp;B<option value="AFF">Affittacamere</select>
Stelle <input type="radio" id="Stelle3" name="Stelle" value="3" checked>3 <input type="radio" id="Stelle4" name="Stelle" value="4">4
<input type="checkbox" id="Parcheggio" name="Parcheggio" checked> Parcheggio</p>
<p>Arrivo <input type="datetime" id="Arrivo" name="Arrivo"> Aperto dal <input type="datetime" id="ApertoDal" name="ApertoDal" value="2014-03-15">
Chiuso dal <input type="datetime" id="ChiusoDal" name="ChiusoDal" value="02/11/2014"></p>
<p>Lingue <select id="Lingue" name="Lingue" multiple><option value="EN">Inglese<option value="DE" selected>Tedesco<option value="FR">Francese</select>
Note <textarea id="Note" name="Note" rows="3"></textarea> Telefono <input type="text" id="Telefono" name="Telefono"></p>
<p><input type="reset" id="Annulla" value="Annulla"></p>
<div id="Blocco" style="height: 1500px">Fine del modulo</div>
</form></body><% end. %>)")
        .arg(redPictureUrl(), pictureFile);
}

// The form's lines as the page shows them now.
const QStringList everyKindLines = {"Nome=Reggio nell'Emilia", "Codice=PD123", "Tipologia=ALB", "Stelle=3",
                                    "Parcheggio=checked", "Arrivo=", "ApertoDal=2014-03-15",
                                    "ChiusoDal=2014-11-02", "Lingue=DE", "Note=", "Telefono="};

// Turns the wheel over the middle of the widget, as the mouse does: the event goes to the
// widget under the pointer.
void turnWheel(QWidget* widget, int delta)
{
    const QPoint centre = widget->rect().center();
    // childAt finds the inner widget, such as a line edit inside a composite control, so the event
    // lands where a real pointer would send it. The point is then mapped into that widget's
    // coordinates.
    QWidget* target = widget->childAt(centre) ? widget->childAt(centre) : widget;
    const QPoint local = target->mapFrom(widget, centre);
    // The delta is set as an angle delta, with no pixel delta and no inversion. The tests pass
    // -120, one standard notch downwards.
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the page or control has already reacted when turnWheel
    // returns.
    QApplication::sendEvent(target, &event);
}

} // namespace

// What a receptionist does on the capacity form: typing, the mouse wheel, Tab, loading a data
// file and the page's reset button, through real key, mouse and wheel events.
class FormUseTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void datesAreTypedAsOnTheGuestCard_data();
    void datesAreTypedAsOnTheGuestCard();
    void emptyDateOpensItsCalendarOnToday();
    void dateBeingTypedWhenThePageGoes_data();
    void dateBeingTypedWhenThePageGoes();
    void wheelScrollsThePageUnlessTheControlHasTheFocus_data();
    void wheelScrollsThePageUnlessTheControlHasTheFocus();
    void loadedRadioUnchecksItsGroup();
    void loadRestoresEveryLineItCanAndNamesTheOthers();
    void resetGoesPastAValueItCannotTake();
    void maxLengthLimitsTypingOnly();
    void tabLeavesTheTextArea();
    void longValueShowsItsBeginning();
    void picturesAndBackground();
    void svgPictureShowsNoLocalFile_data();
    void svgPictureShowsNoLocalFile();
    void typedValuesComeBackFromTheirFile();

private:
    THtmlViewer& viewer() { return *view_->findChild<THtmlViewer*>(QStringLiteral("HtmlViewer1")); }
    QAction* command(const char* name) { return view_->findChild<QAction*>(QString::fromLatin1(name)); }
    TFormControlObj* control(const QString& id)
    {
        // Returns null when the id names something that is not a form control.
        return dynamic_cast<TFormControlObj*>(viewer().SectionList().IDNameList.Find(id));
    }
    QWidget* editor(const QString& id) { return control(id)->TheControl(); }
    QLineEdit* lineEdit(const QString& id)
    {
        auto* edit = qobject_cast<QLineEdit*>(editor(id));
        // Date fields wrap their line edit in another widget. So when the editor is not itself a
        // QLineEdit, its first QLineEdit child is used.
        return edit ? edit : editor(id)->findChild<QLineEdit*>();
    }
    // Lines follow the controls' order in the form, not the order they were set or loaded in. A
    // multiple select gives one line per chosen option.
    QStringList formLines() { return viewer().htmlFormList().front()->GetFormSubmission(); }
    // Chooses the file in "Carica" after writing the bytes into it.
    void load(const QByteArray& bytes);

    // While a test runs, the global ScriptModule points at this module; cleanup clears the global
    // before the module is freed.
    std::unique_ptr<TScriptModule> module_;
    std::unique_ptr<QDialog> window_;
    TFrmHtmlView* view_ = nullptr;
    QStringList failures_;
    // One folder serves the whole test object. The picture written in init and the files written
    // by load and by "Salva" all live in it.
    QTemporaryDir dir_;
};

void FormUseTest::init()
{
    module_ = std::make_unique<TScriptModule>();
    // The global is set before the window exists and cleared only after the window is gone.
    ScriptModule = module_.get();
    window_ = TFrmHtmlView::CreateForm(view_);
    window_->setWindowTitle(QStringLiteral("Consistenza"));
    window_->show();
    window_->activateWindow();
    // QtTest's key events reach the focused control only in an active window, and the focus checks
    // rely on it.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    failures_.clear();
    // Failures are recorded rather than shown, so tests can compare the exact messages.
    widgets::setFailureHandler([this](const QString& message) { failures_ << message; });
    const QString pictureFile = dir_.filePath(QStringLiteral("stemma.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(pictureFile));
    view_->LoadTemplate(everyKindPage(pictureFile));
    QCoreApplication::processEvents();
    // Every test may rely on the page starting with these values.
    QCOMPARE(formLines(), everyKindLines);
}

void FormUseTest::cleanup()
{
    // The handler captures this, so it is removed first. ScriptModule is cleared before the module
    // it points at is freed.
    widgets::setFailureHandler(nullptr);
    window_.reset();
    ScriptModule = nullptr;
    module_.reset();
}

void FormUseTest::load(const QByteArray& bytes)
{
    const QString path = dir_.filePath(QStringLiteral("caricato.ohd"));
    QFile file(path);
    // The file is closed before the command runs, so its whole content is on disk when the page
    // reads it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ModalWindows windows;
    // The file dialog the command opens is answered with this path. allHandled then checks that
    // the dialog did come up.
    windows.expect(Answer::chooseFile(path));
    command("dxBarButton1")->trigger();
    QVERIFY(windows.allHandled());
}

void FormUseTest::datesAreTypedAsOnTheGuestCard_data()
{
    // reach says how the field gets the focus. It is a click on empty Arrivo, Tab from Arrivo onto
    // the filled ApertoDal, or a click followed by Ctrl+A to select the text.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("reach");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty, with slashes") << "Arrivo" << "click" << "25/12/2024" << "25/12/2024" << "Arrivo=2024-12-25";
    QTest::newRow("empty, digits only") << "Arrivo" << "click" << "25122024" << "25/12/2024" << "Arrivo=2024-12-25";
    QTest::newRow("empty, two-digit year") << "Arrivo" << "click" << "251224" << "25/12/2024" << "Arrivo=2024-12-25";
    QTest::newRow("empty, day and month without noughts")
        << "Arrivo" << "click" << "1/4/2014" << "01/04/2014" << "Arrivo=2014-04-01";
    QTest::newRow("filled, reached with Tab") << "ApertoDal" << "tab" << "01/04/2014" << "01/04/2014"
                                              << "ApertoDal=2014-04-01";
    QTest::newRow("filled, reached with Tab, digits only")
        << "ApertoDal" << "tab" << "01042014" << "01/04/2014" << "ApertoDal=2014-04-01";
    QTest::newRow("filled, after Ctrl+A") << "ApertoDal" << "ctrl+a" << "15/08/2016" << "15/08/2016"
                                          << "ApertoDal=2016-08-15";
    QTest::newRow("no such day: kept as typed, no date sent")
        << "Arrivo" << "click" << "31/02/2024" << "31/02/2024" << "Arrivo=";
    QTest::newRow("emptied") << "ApertoDal" << "ctrl+a" << "" << "" << "ApertoDal=";
}

void FormUseTest::datesAreTypedAsOnTheGuestCard()
{
    QFETCH(QString, id);
    QFETCH(QString, reach);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, line);
    QLineEdit* edit = lineEdit(id);
    // Qt selects a line edit's text when Tab gives it the focus, so the typed date replaces the
    // old one.
    if (reach == u"tab") {
        QWidget* before = lineEdit(QStringLiteral("Arrivo"));
        QTest::mouseClick(before, Qt::LeftButton);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(edit->hasFocus());
    } else {
        QTest::mouseClick(edit, Qt::LeftButton);
        if (reach == u"ctrl+a")
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    }
    // In the emptied row, Delete removes the date that Ctrl+A selected.
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    // While the field has the focus, the text stays as typed. The date is rewritten only when Tab
    // takes the focus away.
    QCOMPARE(edit->text(), typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    QVERIFY2(formLines().contains(line), qPrintable(formLines().join(u'|')));
    // Red marks a field whose non-empty text gives no date. "31/02/2024" stays shown, sends
    // "Arrivo=" and is red. The emptied field also sends "ApertoDal=" but is not red.
    QCOMPARE(edit->palette().color(QPalette::Text) == Qt::red, line.endsWith(u'=') && !shown.isEmpty());
    // Runs of non-word characters in the data tag become underscores. "empty, with slashes" thus
    // names the grab "TFrmHtmlView_date_empty_with_slashes".
    SaveWindowGrab(window_.get(), QStringLiteral("TFrmHtmlView_date_") +
                                      QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "_"));
}

void FormUseTest::emptyDateOpensItsCalendarOnToday()
{
    auto* date = qobject_cast<widgets::DateLineEdit*>(editor(QStringLiteral("Arrivo")));
    QTest::mouseClick(date->lineEdit(), Qt::LeftButton);
    // Arrow and page keys must not invent a date in an empty field.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp})
        QTest::keyClick(date->lineEdit(), key);
    QCOMPARE(date->text(), QString());
    QVERIFY(formLines().contains(QStringLiteral("Arrivo=")));

    QTest::mouseClick(date->calendarButton(), Qt::LeftButton);
    QCalendarWidget* calendar = date->calendar();
    QVERIFY(calendar && calendar->isVisible());
    const QDate today = QDate::currentDate();
    QCOMPARE(calendar->selectedDate(), today);
    QCOMPARE(calendar->yearShown(), today.year());
    QCOMPARE(calendar->monthShown(), today.month());
    // Return goes to the calendar's focused inner widget and picks the selected day, today.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    QVERIFY(!calendar->isVisible());
    QCOMPARE(date->text(), today.toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(formLines().contains(QStringLiteral("Arrivo=") + today.toString(QStringLiteral("yyyy-MM-dd"))));

    // A filled field opens on its own date.
    auto* opened = qobject_cast<widgets::DateLineEdit*>(editor(QStringLiteral("ApertoDal")));
    QTest::mouseClick(opened->calendarButton(), Qt::LeftButton);
    QCOMPARE(opened->calendar()->selectedDate(), QDate(2014, 3, 15));
    opened->calendar()->hide();
}

// The date field still has the focus when its page is replaced or its window is destroyed: losing
// the focus then must not reach the editor being destroyed.
void FormUseTest::dateBeingTypedWhenThePageGoes_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("page reloaded") << false;
    QTest::newRow("window destroyed") << true;
}

void FormUseTest::dateBeingTypedWhenThePageGoes()
{
    QFETCH(bool, closeWindow);
    QLineEdit* edit = lineEdit(QStringLiteral("Arrivo"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("251224"));
    QVERIFY(edit->hasFocus());
    if (closeWindow) {
        // The test ends here, with the editor still focused as the window goes. cleanup's reset
        // then has nothing left to destroy.
        window_.reset();
        return;
    }
    // An empty picture path is enough here. The reloaded page must give the start lines and report
    // no failure.
    view_->LoadTemplate(everyKindPage(QString()));
    QCoreApplication::processEvents();
    QCOMPARE(formLines(), everyKindLines);
    QVERIFY(failures_.isEmpty());
}

void FormUseTest::wheelScrollsThePageUnlessTheControlHasTheFocus_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("changedWhenFocused");
    // changedWhenFocused is the line the focused control shows after one notch down. Empty means
    // the control keeps its value.
    QTest::newRow("drop-down") << "Tipologia" << "Tipologia=BB";
    QTest::newRow("date") << "ApertoDal" << "";
    QTest::newRow("list") << "Lingue" << "";
}

void FormUseTest::wheelScrollsThePageUnlessTheControlHasTheFocus()
{
    QFETCH(QString, id);
    QFETCH(QString, changedWhenFocused);
    QScrollBar* page = viewer().verticalScrollBar();
    // The tall block makes the page scroll, and every test starts at the top.
    QVERIFY(page->maximum() > 0);
    QCOMPARE(page->value(), 0);
    // With the focus on Nome, the wheel passes over a control that does not have it. Afterwards
    // the page has scrolled, no value has changed, and Nome keeps the focus.
    lineEdit(QStringLiteral("Nome"))->setFocus();
    SaveWindowGrab(window_.get(), QStringLiteral("TFrmHtmlView_wheel_before"));
    turnWheel(editor(id), -120);
    QVERIFY(page->value() > 0);
    QCOMPARE(formLines(), everyKindLines);
    QCOMPARE(QApplication::focusWidget(), lineEdit(QStringLiteral("Nome")));
    SaveWindowGrab(window_.get(), QStringLiteral("TFrmHtmlView_wheel_after"));

    // The control the user chose takes the wheel.
    page->setValue(0);
    // TabFocusReason gives the control the focus as the keyboard would. From then on the wheel
    // belongs to the control and the page stays put.
    editor(id)->setFocus(Qt::TabFocusReason);
    turnWheel(editor(id), -120);
    QCOMPARE(page->value(), 0);
    QStringList expected = everyKindLines;
    // Only the control's own line is swapped. The anchored pattern "^Tipologia=.*" turns
    // "Tipologia=ALB" into "Tipologia=BB", the next option down.
    if (!changedWhenFocused.isEmpty())
        expected.replaceInStrings(QRegularExpression(QStringLiteral("^") + id + QStringLiteral("=.*")),
                                  changedWhenFocused);
    QCOMPARE(formLines(), expected);
}

void FormUseTest::loadedRadioUnchecksItsGroup()
{
    // Loading Stelle=4 must leave a single Stelle line, so the old choice was unchecked. Clicking
    // at (8, 8) on Stelle3 then moves the choice back, so the group still works after a load.
    load("Stelle=4\r\n");
    QCOMPARE(formLines().filter(QStringLiteral("Stelle=")), QStringList{"Stelle=4"});
    QTest::mouseClick(editor(QStringLiteral("Stelle3")), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(formLines().filter(QStringLiteral("Stelle=")), QStringList{"Stelle=3"});
}

// A line a control cannot take is named; the lines after it still come back.
void FormUseTest::loadRestoresEveryLineItCanAndNamesTheOthers()
{
    SaveWindowGrab(window_.get(), QStringLiteral("TFrmHtmlView_load_before"));
    // ApertoDal's value is not yyyy-mm-dd, and ChiusoDal's has month 13. Both keep the page's
    // values and are listed, joined by CRLF. Every other line is loaded, including those after
    // them.
    load("Nome=Albergo Sole\r\nApertoDal=15/03/2015\r\nArrivo=2024-12-25\r\nChiusoDal=2024-13-01\r\n"
         "Tipologia=AFF\r\nStelle=4\r\nLingue=EN\r\nLingue=FR\r\nNote=Vista mare\r\nTelefono=049 123\r\n");
    QCOMPARE(failures_, QStringList{"Questi valori del file non sono stati caricati:\r\nApertoDal=15/03/2015\r\n"
                                    "ChiusoDal=2024-13-01"});
    // Parcheggio has no line in the file and ends up unchecked, so it sends none. Lines follow the
    // form's order, which puts Arrivo after Stelle.
    QCOMPARE(formLines(), (QStringList{"Nome=Albergo Sole", "Codice=PD123", "Tipologia=AFF", "Stelle=4", "Arrivo=2024-12-25",
                                       "ApertoDal=2014-03-15", "ChiusoDal=2014-11-02", "Lingue=EN", "Lingue=FR",
                                       "Note=Vista mare", "Telefono=049 123"}));
    SaveWindowGrab(window_.get(), QStringLiteral("TFrmHtmlView_load_after"));
}

// The page's own value of "Chiuso dal" is no "yyyy-mm-dd" date: the reset says so, and resets
// every other control all the same.
void FormUseTest::resetGoesPastAValueItCannotTake()
{
    load("Nome=Albergo Sole\r\nTipologia=AFF\r\nStelle=4\r\nArrivo=2024-12-25\r\nLingue=FR\r\nNote=Vista mare\r\n"
         "Telefono=049 123\r\n");
    // The load itself reports nothing, so the only message after the click comes from the reset.
    QVERIFY(failures_.isEmpty());
    QTest::mouseClick(editor(QStringLiteral("Annulla")), Qt::LeftButton);
    // The message quotes the page's own ChiusoDal value. Even so, every line returns to its start
    // value, Parcheggio checked again included.
    QCOMPARE(failures_, QStringList{"''02/11/2014'' is not a valid date"});
    QCOMPARE(formLines(), everyKindLines);
}

void FormUseTest::maxLengthLimitsTypingOnly()
{
    QLineEdit* code = lineEdit(QStringLiteral("Codice"));
    // The page's value PD123 is longer than the maxlength of 3, yet it is kept whole.
    QCOMPARE(code->text(), QStringLiteral("PD123"));
    QTest::mouseClick(code, Qt::LeftButton);
    QTest::keyClick(code, Qt::Key_End);
    QTest::keyClicks(code, QStringLiteral("45"));
    QCOMPARE(code->text(), QStringLiteral("PD123"));
    // Still longer than the limit: a character may be replaced, not added.
    QTest::keyClick(code, Qt::Key_Backspace);
    // Backspace leaves PD12, still one over the limit, so this 9 is refused. With the 2 selected
    // by Shift+Left, the next 9 replaces it, giving PD19. After Ctrl+A, only the first three
    // letters of ABCDEF fit.
    QTest::keyClicks(code, QStringLiteral("9"));
    QCOMPARE(code->text(), QStringLiteral("PD12"));
    QTest::keyClick(code, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(code, QStringLiteral("9"));
    QCOMPARE(code->text(), QStringLiteral("PD19"));
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(code, QStringLiteral("ABCDEF"));
    QCOMPARE(code->text(), QStringLiteral("ABC"));

    // Values loaded from a file skip the limit: a six-character code and a 40000-character
    // telephone both come back whole.
    const QString wide(40000, u'x');
    load("Codice=123456\r\nTelefono=" + wide.toLatin1() + "\r\n");
    QVERIFY(formLines().contains(QStringLiteral("Codice=123456")));
    QVERIFY(formLines().contains(QStringLiteral("Telefono=") + wide));
}

void FormUseTest::tabLeavesTheTextArea()
{
    auto* note = qobject_cast<QPlainTextEdit*>(editor(QStringLiteral("Note")));
    QTest::mouseClick(note->viewport(), Qt::LeftButton);
    QTest::keyClicks(note, QStringLiteral("uno"));
    // Tab moves the focus on to Telefono and adds no tab character. The typed text is already in
    // the form's lines.
    QTest::keyClick(note, Qt::Key_Tab);
    QCOMPARE(note->toPlainText(), QStringLiteral("uno"));
    QVERIFY(lineEdit(QStringLiteral("Telefono"))->hasFocus());
    QVERIFY(formLines().contains(QStringLiteral("Note=uno")));
}

void FormUseTest::longValueShowsItsBeginning()
{
    QLineEdit* name = lineEdit(QStringLiteral("Nome"));
    // Nome's value is wider than its field. With the cursor at 0, the field shows the start of the
    // text, both on the page and after a load replaces the value.
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) > name->width());
    QCOMPARE(name->cursorPosition(), 0);
    load("Nome=Castelnuovo di Garfagnana\r\n");
    QCOMPARE(name->text(), QStringLiteral("Castelnuovo di Garfagnana"));
    QCOMPARE(name->cursorPosition(), 0);
}

void FormUseTest::picturesAndBackground()
{
    QCoreApplication::processEvents();
    const QImage page = viewer().PagePanelWidget()->grab().toImage();
    page.save(QCoreApplication::applicationDirPath() + QStringLiteral("/TFrmHtmlView_pagina_completa.png"));
    // The body's colour behind everything, margins included.
    QCOMPARE(page.pixelColor(2, 2), QColor(0xff, 0xff, 0xf0));
    QCOMPARE(page.pixelColor(page.width() - 3, page.height() - 3), QColor(0xff, 0xff, 0xf0));
    // The picture held as data, stretched to 40 x 20 at the body's margin.
    QCOMPARE(page.pixelColor(10, 10), QColor(Qt::red));
    // (10, 10) and (46, 26) must both fall inside the 40 by 20 red picture.
    QCOMPARE(page.pixelColor(46, 26), QColor(Qt::red));
    // The picture from a file is not loaded: its alt text shows in its place.
    QVERIFY(!inkBox(page, QRect(52, 0, 400, 40)).isEmpty());
    // The strip from x 52 to 400 and y 0 to 40 holds the alt text. It has ink but no pixel of the
    // blue file.
    for (int y = 0; y < 40; ++y)
        for (int x = 52; x < 400; ++x)
            QVERIFY(page.pixelColor(x, y) != QColor(Qt::blue));

    // Printed at scale 1 on paper of 100 dpi, the picture is there too.
    QImage paper(800, 1100, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    // No PrintScale is set before this print, yet the red pixel at (10, 10) must still reach the
    // paper.
    viewer().PrintPages(painter, paper.size(), 96, [] { return false; });
    painter.end();
    paper.save(QCoreApplication::applicationDirPath() + QStringLiteral("/TFrmHtmlView_pagina_completa_stampa.png"));
    QCOMPARE(paper.pixelColor(10, 10), QColor(Qt::red));
}

void FormUseTest::svgPictureShowsNoLocalFile_data()
{
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QColor>("shown");

    // The blue picture file beside the page, named as an SVG picture names its pictures.
    const QString image = QStringLiteral(R"(<image x="0" y="0" width="40" height="40" %1="%2"/>)");
    // Each row reaches the blue file a different way: a plain path, a file URL, an href with no
    // namespace, an entity, or a nested SVG. White at the centre means only the background shows.
    QTest::newRow("path") << image.arg("xlink:href", "@FILE@") << QColor(Qt::white);
    QTest::newRow("file URL") << image.arg("xlink:href", "file://@FILE@") << QColor(Qt::white);
    QTest::newRow("without a namespace") << image.arg("href", "@FILE@") << QColor(Qt::white);
    QTest::newRow("from an entity")
        << QStringLiteral("<!DOCTYPE svg [<!ENTITY stemma \"@FILE@\">]>") + image.arg("xlink:href", "&stemma;")
        << QColor(Qt::white);
    // The nested picture is a whole SVG document of its own, base64-encoded into a data URL inside
    // the outer one.
    const QByteArray nested = svgPicture(image.arg("xlink:href", "@FILE@")).toBase64();
    QTest::newRow("inside a picture held as data")
        << image.arg("xlink:href", "data:image/svg+xml;base64," + nested) << QColor(Qt::white);
    // What the picture draws itself still shows.
    QTest::newRow("own drawing") << QStringLiteral(R"(<rect width="40" height="40" fill="#ff0000"/>)")
                                 << QColor(Qt::red);
}

// A page's picture held as SVG data that would show a local file: not drawn, its alt text
// stands in its place, as for any picture from a file.
void FormUseTest::svgPictureShowsNoLocalFile()
{
    QFETCH(QString, inner);
    QFETCH(QColor, shown);
    // @FILE@ in each row is replaced with the path of the blue file init wrote. Only a route to
    // that file could bring blue onto the page.
    const QByteArray svg = svgPicture(inner.replace(QStringLiteral("@FILE@"), dir_.filePath(QStringLiteral("stemma.png"))));
    view_->LoadTemplate(QStringLiteral("<% begin %><body bgcolor=\"#ffffff\"><img src=\"data:image/svg+xml;base64,%1\" "
                                       "width=\"40\" height=\"40\" alt=\"S\"><% end. %>")
                            .arg(QString::fromLatin1(svg.toBase64())));
    QCoreApplication::processEvents();
    const QImage page = viewer().PagePanelWidget()->grab().toImage();
    // The whole 60 by 60 corner, wider than the picture, is scanned for blue. A failure names the
    // pixel's coordinates.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            QVERIFY2(page.pixelColor(x, y) != QColor(Qt::blue), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    QCOMPARE(page.pixelColor(30, 30), shown);
}

// What the user typed, saved by "Salva" and loaded by "Carica" into a fresh page, is all back.
void FormUseTest::typedValuesComeBackFromTheirFile()
{
    // Arrivo is typed as digits and left with Tab so it is rewritten as a date. Tipologia gets the
    // focus as Tab would give it, so Down moves it to BB.
    QTest::mouseClick(lineEdit(QStringLiteral("Arrivo")), Qt::LeftButton);
    QTest::keyClicks(lineEdit(QStringLiteral("Arrivo")), QStringLiteral("25122024"));
    QTest::keyClick(lineEdit(QStringLiteral("Arrivo")), Qt::Key_Tab);
    editor(QStringLiteral("Tipologia"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor(QStringLiteral("Tipologia")), Qt::Key_Down);
    QTest::mouseClick(editor(QStringLiteral("Stelle4")), Qt::LeftButton, {}, QPoint(8, 8));
    // This click unchecks Parcheggio, so it sends no line at all.
    QTest::mouseClick(editor(QStringLiteral("Parcheggio")), Qt::LeftButton, {}, QPoint(8, 8));
    auto* note = qobject_cast<QPlainTextEdit*>(editor(QStringLiteral("Note")));
    QTest::mouseClick(note->viewport(), Qt::LeftButton);
    QTest::keyClicks(note, QStringLiteral("Vista mare"));
    // Return in the text area starts a new line, which the form sends as CRLF.
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("Garage"));
    const QStringList typed = formLines();
    QCOMPARE(typed, (QStringList{"Nome=Reggio nell'Emilia", "Codice=PD123", "Tipologia=BB", "Stelle=4", "Arrivo=2024-12-25",
                                 "ApertoDal=2014-03-15", "ChiusoDal=2014-11-02", "Lingue=DE",
                                 "Note=Vista mare\r\nGarage", "Telefono="}));
    SaveWindowGrab(window_.get(), QStringLiteral("TFrmHtmlView_typed"));

    const QString path = dir_.filePath(QStringLiteral("salvato.ohd"));
    {
        // ModalWindows answers the "Salva" file dialog with path. Its block ends before the page
        // is reloaded.
        ModalWindows windows;
        windows.expect(Answer::chooseFile(path));
        command("dxBarButton2")->trigger();
        QVERIFY(windows.allHandled());
    }
    // The fresh page shows the start values again, so what follows proves the file alone brings
    // the typed values back.
    view_->LoadTemplate(everyKindPage(dir_.filePath(QStringLiteral("stemma.png"))));
    QCOMPARE(formLines(), everyKindLines);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    load(file.readAll());
    QVERIFY(failures_.isEmpty());
    QCOMPARE(formLines(), typed);
    SaveWindowGrab(window_.get(), QStringLiteral("TFrmHtmlView_saved_and_loaded"));
}

QTEST_MAIN(FormUseTest)
#include "tst_formuse.moc"
