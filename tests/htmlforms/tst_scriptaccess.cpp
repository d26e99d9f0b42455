/*
 * Tests what page scripts can reach in the HTML form view. Each case gets a new script module and
 * form, loads a server page that prints one control of each scripted class, a label object and
 * some page elements with ids, then compiles a small procedure against the viewer and runs it.
 * Results come back through the text of the Esito edit, looked up by id in the section list. When
 * compiling fails, run answers the compiler output instead, so a failing row shows the error. The
 * global ScriptModule is set in init and cleared in cleanup.
 */
#include "Dodovozor/DmScript.h"
#include "FViewHtml.h"
#include "TcxEditFormControlObj.h"
#include "htmlview/THtmlViewer.h"
#include "sysutils/Exception.h"

#include <QDialog>
#include <QLineEdit>
#include <QtTest>

using namespace htmlview;

namespace {

// One control of every class scripts know, and a label object, printed by a server page.
const QString page = QStringLiteral(R"(<% begin %><form>
<input type="text" id="Edit" name="Nome" value="iniziale" title="Titolo">
<input type="text" id="Esito" name="Esito">
<input type="hidden" id="Segreto" name="Segreto" value="1">
<input type="image" id="Immagine" name="Immagine" alt="Immagine">
<input type="radio" id="Radio" name="Scelta" value="a">
<input type="checkbox" id="Box" name="Casella">
<select id="Combo" name="Combo"><option value="x" class="primo">Ics</option><option value="y" selected>Ipsilon</option></select>
<select id="Lista" name="Lista" multiple><option value="1">Uno</option></select>
<textarea id="Area" name="Area">riga uno
riga due</textarea>
<input type="datetime" id="Data" name="Data" value="2014-03-21">
<input type="submit" id="Bottone" name="Invia" value="Vai">
</form>
<div id="Blocco">blocco <span id="Punto">punto</span></div><table id="Tabella"><tr><td>cella</td></tr></table>
<object type="label" id="Etichetta" name="lblEtichetta" caption="Ciao" width="100" height="20"></object>
<% end. %>)");

} // namespace

class ScriptAccessTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void members_data();
    void members();
    void readOnlyAndDroppedMembers_data();
    void readOnlyAndDroppedMembers();
    void classesThatOfferNothing_data();
    void classesThatOfferNothing();
    void valueIsNotWhatTheUserTyped();
    void hideAndShow();
    void buttonClickActsByKind();
    void hardCastsAreRefused_data();
    void hardCastsAreRefused();

private:
    // Finds the viewer as the form's child named HtmlViewer1 and dereferences it directly, so the
    // form must contain that child.
    THtmlViewer& viewer() { return *view_->findChild<THtmlViewer*>(QStringLiteral("HtmlViewer1")); }
    // Looks the id up in the viewer's section list and casts to the wanted class, giving null if
    // the id is missing or the object is of another class.
    template <class T> T* object(const QString& id) { return dynamic_cast<T*>(viewer().SectionList().IDNameList.Find(id)); }
    QString script(const QString& body, const QString& vars) const;
    // Runs the statements as a procedure of a page script; answers the text they leave in Esito.
    QString run(const QString& body, const QString& vars = {});
    // The viewer is handed to the compiler together with the source, and the scripts then use page
    // ids such as Esito and Edit as names.
    bool compiles(const QString& body, const QString& vars = {});

    std::unique_ptr<TScriptModule> module_;
    std::unique_ptr<QDialog> window_;
    TFrmHtmlView* view_ = nullptr;
};

// The global ScriptModule is set before the form is created and the page loaded. Showing the
// window lets isVisible report real visibility in hideAndShow.
void ScriptAccessTest::init()
{
    module_ = std::make_unique<TScriptModule>();
    ScriptModule = module_.get();
    window_ = TFrmHtmlView::CreateForm(view_);
    window_->show();
    view_->LoadTemplate(page);
}

// Teardown runs in reverse order: first the window, then the global pointer, then the module it
// pointed to.
void ScriptAccessTest::cleanup()
{
    window_.reset();
    ScriptModule = nullptr;
    module_.reset();
}

QString ScriptAccessTest::script(const QString& body, const QString& vars) const
{
    return QStringLiteral("procedure Check;\n%1\nbegin\n%2\nend;\n")
        .arg(vars.isEmpty() ? QString() : QStringLiteral("var ") + vars, body);
}

bool ScriptAccessTest::compiles(const QString& body, const QString& vars)
{
    return ScriptModule->Compile(script(body, vars), &viewer());
}

QString ScriptAccessTest::run(const QString& body, const QString& vars)
{
    // On a compile error the output lines are joined and returned in place of the Esito text, so
    // QCOMPARE prints them. On success Check is called and Esito's text is read back.
    if (!compiles(body, vars))
        return ScriptModule->OutputText().join(u'\n');
    ScriptModule->CallScriptProc(QStringLiteral("Check"));
    return object<TcxEditFormControlObj>(QStringLiteral("Esito"))->Text();
}

void ScriptAccessTest::members_data()
{
    QTest::addColumn<QString>("vars");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("out");
    QTest::newRow("attributes kept by the control")
        << "" << "Esito.Text := Edit.ID + '|' + Edit.Name + '|' + Edit.Title + '|' + Edit.Value;"
        << "Edit|Nome|Titolo|iniziale";
    // AttributeValue matches the attribute name without case and gives an empty string for a
    // missing attribute.
    QTest::newRow("attribute names in any case")
        << "" << "Esito.Text := Edit.AttributeValue['TITLE'] + '|' + Edit.AttributeValue['manca'];"
        << "Titolo|";
    // Writing Value and Title does not change the text shown in the edit.
    QTest::newRow("value replaced, text shown unchanged")
        << "" << "Edit.Value := 'nuovo'; Edit.Title := 'Altro'; Esito.Text := Edit.Value + '|' + Edit.Text + '|' + Edit.Title;"
        << "nuovo|iniziale|Altro";
    // Hidden follows the input type, not visibility: Edit is not Hidden even after Hide, and an
    // image input is not Hidden either.
    QTest::newRow("hidden only for hidden inputs")
        << "" << "Edit.Hide; if Segreto.Hidden and not Edit.Hidden and not Immagine.Hidden then Esito.Text := 'ok';"
        << "ok";
    // Calling ResetToValue through a TFormControlObj variable still reaches the edit's own reset,
    // which puts back the value from the page.
    QTest::newRow("the virtual reset reaches the edit")
        << "C: TFormControlObj;" << "Edit.Text := 'cambiato'; C := Edit; C.ResetToValue; Esito.Text := Edit.Text;"
        << "iniziale";
    QTest::newRow("size, position and tab stop")
        << "" << "Edit.Width := 123; Edit.TabStop := False; Esito.Text := IntToStr(Edit.Width); if not Edit.TabStop then Esito.Text := Esito.Text + '|no tab';"
        << "123|no tab";
    QTest::newRow("tab stop of the date's own edit")
        << "" << "if Data.TabStop then Esito.Text := 'tab'; Data.TabStop := False; if not Data.TabStop then Esito.Text := Esito.Text + '|no tab';"
        << "tab|no tab";
    QTest::newRow("radio button and check box")
        << "" << "Radio.Checked := True; Box.Checked := True; if Radio.Checked and Box.Checked then Esito.Text := 'ok';"
        << "ok";
    QTest::newRow("options")
        << ""
        << "Esito.Text := Combo.TheOptions.Value[0] + '|' + Combo.TheOptions.Strings[1] + '|' + IntToStr(Combo.TheOptions.Count);"
        << "x|Ipsilon|2";
    // At out-of-range indexes 2 and -1, setting Selected is ignored and Value and AttributeValue
    // give empty strings. The page's selection of option 1 stays.
    QTest::newRow("option indexes out of range")
        << "O: ThtOptionStringList;"
        << "O := Combo.TheOptions; O.Selected[2] := True; O.Selected[-1] := True;"
           "Esito.Text := O.Value[-1] + '|' + O.Value[2] + '|' + O.AttributeValue[2, 'class'];"
           "if not O.Selected[2] and not O.Selected[-1] and O.Selected[1] then Esito.Text := Esito.Text + 'ok';"
        << "||ok";
    // Option attributes match their names without case; an option without the attribute gives an
    // empty string.
    QTest::newRow("option attributes")
        << "" << "Esito.Text := Combo.TheOptions.AttributeValue[0, 'CLASS'] + '|' + Combo.TheOptions.AttributeValue[1, 'class'];"
        << "primo|";
    // The first AddStr has empty text and list A, so its value and class come from A and its shown
    // text reads back as one space. The second passes nil, and its value equals its text. The list
    // held one option, so Count becomes 3, the added ones sit at 1 and 2, and only the one added
    // with True is selected.
    QTest::newRow("added options")
        << "A: TStringList; O: ThtOptionStringList;"
        << "O := Lista.TheOptions; A := TStringList.Create; A.Add('Value=z'); A.Add('class=nuova');"
           "Lista.AddStr('', True, A, 0); Lista.AddStr('Senza', False, nil, 0);"
           "Esito.Text := IntToStr(O.Count) + '|[' + O.Strings[1] + ']|' + O.Value[1] + '|' + O.AttributeValue[1, 'class']"
           " + '|' + O.Value[2];"
           "if O.Selected[1] and not O.Selected[2] then Esito.Text := Esito.Text + '|ok';"
        << "3|[ ]|z|nuova|Senza|ok";
    // Lines counts from zero, so Lines[1] is the second line, and Lines[2] gives an empty string.
    QTest::newRow("text area")
        << "" << "Esito.Text := Area.Lines[1] + '|' + Area.Lines[2] + '|' + IntToStr(Length(Area.Text));"
        << "riga due||18";
    // Data.Text reads as yyyy-mm-dd. AsVariant gives a value that FormatDateTime accepts, and
    // assigning Null empties the text.
    QTest::newRow("date")
        << ""
        << "Esito.Text := Data.Text; Data.Text := '2015-01-31';"
           "Esito.Text := Esito.Text + '|' + FormatDateTime('yyyy-mm-dd', Data.AsVariant);"
           "Data.AsVariant := Null; Esito.Text := Esito.Text + '|[' + Data.Text + ']';"
        << "2014-03-21|2015-01-31|[]";
    // Alignment words written in any case read back lower case, and the label's name can be
    // changed from a script.
    QTest::newRow("label")
        << ""
        << "Etichetta.Caption := Etichetta.Caption + '!'; Etichetta.HAlign := 'RIGHT'; Etichetta.VAlign := 'Bottom';"
           "Etichetta.Angle := 90; Etichetta.Name := 'lblNuovo';"
           "Esito.Text := Etichetta.Caption + '|' + Etichetta.HAlign + '|' + Etichetta.VAlign + '|' +"
           " IntToStr(Etichetta.Angle) + '|' + Etichetta.Name;"
        << "Ciao!|right|bottom|90|lblNuovo";
    // Which starts with ordinal 0 for the submit input, and Browse has ordinal 3.
    QTest::newRow("button kind")
        << "" << "Esito.Text := IntToStr(Ord(Bottone.Which)); Bottone.Which := Browse; Esito.Text := Esito.Text + IntToStr(Ord(Bottone.Which));"
        << "03";
    // The label is a TIDObject but not a form control, and the option list is a TStringList.
    QTest::newRow("class tree")
        << ""
        << "if (Radio is TFormControlObj) and (Combo is TOptionsFormControlObj) and (Etichetta is TIDObject)"
           " and not (Etichetta is TFormControlObj) and (Combo.TheOptions is TStringList) then Esito.Text := 'ok';"
        << "ok";
    QTest::newRow("page elements with an id")
        << "" << "if (Blocco is TBlock) and (Punto is TChPosObj) and (Tabella is THtmlTable) then Esito.Text := 'ok';"
        << "ok";
    // Page ids and member names both match without case.
    QTest::newRow("member names in any case")
        << "" << "ESITO.TEXT := edit.attributevalue['title'] + etichetta.CAPTION;"
        << "TitoloCiao";
}

void ScriptAccessTest::members()
{
    QFETCH(QString, vars);
    QFETCH(QString, body);
    QFETCH(QString, out);
    QCOMPARE(run(body, vars), out);
}

// Each row pairs a write or call that scripts must not compile with a use of the same member that
// they may. Because the allowed form compiles, the refusal comes from the member being read-only
// or unavailable, not from a wrong name.
void ScriptAccessTest::readOnlyAndDroppedMembers_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("allowed");
    QTest::newRow("ID") << "Edit.ID := 'x';"
                        << "Esito.Text := Edit.ID;";
    QTest::newRow("Name") << "Edit.Name := 'x';"
                          << "Esito.Text := Edit.Name;";
    QTest::newRow("Hidden") << "Segreto.Hidden := False;"
                            << "if Segreto.Hidden then Esito.Text := 'x';";
    QTest::newRow("AttributeValue") << "Edit.AttributeValue['title'] := 'x';"
                                    << "Esito.Text := Edit.AttributeValue['title'];";
    QTest::newRow("TheOptions") << "Combo.TheOptions := nil;"
                                << "Esito.Text := Combo.TheOptions.Value[0];";
    QTest::newRow("option Value") << "Combo.TheOptions.Value[0] := 'x';"
                                  << "Combo.TheOptions.Selected[0] := True;";
    QTest::newRow("Lines") << "Area.Lines[0] := 'x';"
                           << "Esito.Text := Area.Lines[0];";
    QTest::newRow("TheControl") << "Edit.TheControl.Hide;"
                                << "Edit.Hide;";
    QTest::newRow("ProcessProperties") << "Edit.ProcessProperties(nil);"
                                       << "Edit.ResetToValue;";
    QTest::newRow("a page element offers nothing") << "Blocco.Hide;"
                                                   << "if Blocco <> nil then Esito.Text := 'x';";
    QTest::newRow("SetData") << "Edit.SetData(0, 'x');"
                             << "Edit.Show;";
}

void ScriptAccessTest::readOnlyAndDroppedMembers()
{
    QFETCH(QString, refused);
    QFETCH(QString, allowed);
    QVERIFY2(compiles(allowed), qPrintable(ScriptModule->OutputText().join(u'\n')));
    QVERIFY(!compiles(refused));
    QVERIFY2(ScriptModule->OutputText().value(1).startsWith(QStringLiteral("Compiler: [Error] (4:")),
             qPrintable(ScriptModule->OutputText().join(u'\n')));
}

void ScriptAccessTest::classesThatOfferNothing_data()
{
    QTest::addColumn<QString>("className");
    for (const char* name : {"TCellObj", "TSectionBase", "THtmlTable", "TBlock", "TTableBlock", "TChPosObj",
                             "THiddenFormControlObj", "TImageFormControlObj", "TcxComboFormControlObj"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Scripts can name them, but have nothing of their own to call on them.
void ScriptAccessTest::classesThatOfferNothing()
{
    // A variable of each class compiles and takes nil, so scripts know the class name. Hide
    // compiles only for names ending in FormControlObj, and Caption compiles for none of them.
    QFETCH(QString, className);
    QVERIFY2(compiles(QStringLiteral("V := nil; if V = nil then Esito.Text := 'nil';"),
                      QStringLiteral("V: %1;").arg(className)),
             qPrintable(ScriptModule->OutputText().join(u'\n')));
    const bool isFormControl = className.endsWith(QLatin1String("FormControlObj"));
    QCOMPARE(compiles(QStringLiteral("V := nil; V.Hide;"), QStringLiteral("V: %1;").arg(className)), isFormControl);
    QVERIFY(!compiles(QStringLiteral("V := nil; V.Caption := 'x';"), QStringLiteral("V: %1;").arg(className)));
}

// Typing changes Text but not Value, which keeps the page's value attribute. Clearing first makes
// the text exactly the typed word.
void ScriptAccessTest::valueIsNotWhatTheUserTyped()
{
    auto* editor = qobject_cast<QLineEdit*>(object<TcxEditFormControlObj>(QStringLiteral("Edit"))->TheControl());
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("digitato"));
    QCOMPARE(run(QStringLiteral("Esito.Text := Edit.Value + '|' + Edit.Text;")), QStringLiteral("iniziale|digitato"));
}

// Hide shows at once. Visibility after Show is checked only once the viewer has been laid out
// again.
void ScriptAccessTest::hideAndShow()
{
    QWidget* editor = object<TcxEditFormControlObj>(QStringLiteral("Edit"))->TheControl();
    QVERIFY(editor->isVisible());
    run(QStringLiteral("Edit.Hide;"));
    QVERIFY(editor->isHidden());
    run(QStringLiteral("Edit.Show;"));
    viewer().Layout();
    QVERIFY(editor->isVisible());
}

// With Which set to ResetB, the click acts as a reset and puts Edit back to its page value.
void ScriptAccessTest::buttonClickActsByKind()
{
    QCOMPARE(run(QStringLiteral("Edit.Text := 'cambiato'; Bottone.Which := ResetB; Bottone.ButtonClick(nil);"
                                "Esito.Text := Edit.Text;")),
             QStringLiteral("iniziale"));
}

// Each row casts an object to a class it is not. These casts compile, so run reaches the call, and
// the cast fails there with a fixed exception message.
void ScriptAccessTest::hardCastsAreRefused_data()
{
    QTest::addColumn<QString>("vars");
    QTest::addColumn<QString>("body");
    QTest::newRow("list as label") << "L: TStringList;"
                                   << "L := TStringList.Create; Esito.Text := TLabelObj(L).Caption;";
    QTest::newRow("label as edit") << ""
                                   << "Esito.Text := TcxEditFormControlObj(Etichetta).Text;";
    QTest::newRow("list as options") << "L: TStringList;"
                                     << "L := TStringList.Create; Esito.Text := ThtOptionStringList(L).Value[0];";
    QTest::newRow("check box as radio") << ""
                                        << "TcxRadioButtonFormControlObj(Box).Checked := True;";
    QTest::newRow("edit as list") << ""
                                  << "TStringList(Edit).Add('x');";
}

void ScriptAccessTest::hardCastsAreRefused()
{
    QFETCH(QString, vars);
    QFETCH(QString, body);
    // The first run checks the exception type and fails the test if nothing is thrown. The second
    // run, compiled and called again, reads the message.
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, run(body, vars));
    try {
        run(body, vars);
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot cast an object"));
    }
}

QTEST_MAIN(ScriptAccessTest)
#include "tst_scriptaccess.moc"
