/*
 * Checks the program's form controls on pages built by FormPage. It covers which control class
 * each HTML form element becomes, which lines a submission delivers, how saved lines restore into
 * controls, and how reset, clicks, radio grouping, sizes, widths and wrapping behave. Most
 * data-driven cases wrap their HTML in a form, act on controls found by id, and compare what
 * submitFirstForm answers. The restore cases restore first and then submit, so the submitted lines
 * show what restoring left in each control.
 */
#include "ControlKinds.h"
#include "FormPage.h"
#include "TcxButtonFormControlObj.h"
#include "TcxDateTimeFormControlObj.h"
#include "TcxEditFormControlObj.h"
#include "TcxListBoxFormControlObj.h"
#include "TcxRadioButtonFormControlObj.h"
#include "TcxTextAreaFormControlObj.h"
#include "htmlview/ThtmlForm.h"
#include "htmlview/ViewerControls.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace htmlview;

class FormControlsTest : public QObject {
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void submission_data();
    void submission();
    void restore_data();
    void restore();
    void resetButtonReturnsEveryControlToThePage();
    void submitButtons_data();
    void submitButtons();
    void radioGroups();
    void oneCheckedRadioPerGroup();
    void radioChangeHandlerThatLoadsAnotherPage();
    void editSize_data();
    void editSize();
    void styleWidths_data();
    void styleWidths();
    void fileInput();
    void passwordDisabledAndReadOnly();
    void dateControl();
    void listBoxRows_data();
    void listBoxRows();
    void textAreaWrap();
};

// Each row gives a page and the kinds of its controls in FormControlList order, joined by blanks.
void FormControlsTest::mapping_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("kinds");
    // An input without a type becomes an edit; the type names in the rows below match in any
    // letter case.
    QTest::newRow("input without type") << "<input name=a>"
                                        << "edit";
    QTest::newRow("text") << "<input type=TEXT>"
                          << "edit";
    QTest::newRow("email") << "<input type=Email>"
                           << "edit";
    QTest::newRow("number") << "<input type=number>"
                            << "edit";
    QTest::newRow("password") << "<input type=password>"
                              << "edit";
    // A file input yields two controls: its edit, then the Browse button that kindOf names browse.
    QTest::newRow("file") << "<input type=file>"
                          << "edit browse";
    QTest::newRow("submit") << "<input type=submit>"
                            << "button";
    QTest::newRow("reset") << "<input type=Reset>"
                           << "button";
    QTest::newRow("button") << "<input type=button>"
                            << "button";
    QTest::newRow("radio") << "<input type=radio>"
                           << "radio";
    QTest::newRow("checkbox") << "<input type=checkbox>"
                              << "checkbox";
    QTest::newRow("hidden") << "<input type=hidden>"
                            << "hidden";
    QTest::newRow("image") << "<input type=image>"
                           << "image";
    QTest::newRow("datetime") << "<input type=DateTime>"
                              << "date";
    QTest::newRow("select") << "<select><option>a</select>"
                            << "combo";
    // A select stays a drop-down at size 1 and becomes a list box from size 2 up or when multiple.
    QTest::newRow("select of size 1") << "<select size=1><option>a</select>"
                                      << "combo";
    QTest::newRow("select of size 2") << "<select size=2><option>a</select>"
                                      << "listbox";
    QTest::newRow("multiple select") << "<select multiple><option>a</select>"
                                     << "listbox";
    QTest::newRow("textarea") << "<textarea></textarea>"
                              << "textarea";
}

void FormControlsTest::mapping()
{
    QFETCH(QString, html);
    QFETCH(QString, kinds);
    FormPage page(html);
    QStringList found;
    for (TFormControlObj* control : page.document().FormControlList)
        found << kindOf(control);
    QCOMPARE(found.join(u' '), kinds);
}

// Rows give a form's content and the exact lines submitting it without a button delivers, each as
// name=value.
void FormControlsTest::submission_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("edit") << "<input name=city value=Padova>" << QStringList{"city=Padova"};
    QTest::newRow("empty edit") << "<input name=city>" << QStringList{"city="};
    // A control without a name is still submitted, with an empty name before the equals sign.
    QTest::newRow("edit without a name") << "<input value=abc>" << QStringList{"=abc"};
    // Values are delivered as written, with no encoding of = or &.
    QTest::newRow("nothing encoded") << "<input name=a value='x=1&y'>" << QStringList{"a=x=1&y"};
    QTest::newRow("hidden") << "<input type=hidden name=h value=v>" << QStringList{"h=v"};
    QTest::newRow("buttons add nothing") << "<input type=submit name=go><input type=reset><input type=button name=b>"
                                         << QStringList{};
    // Radio names group regardless of case. Of several checked radios only the last one in the
    // page stays checked, and it is submitted under its own name.
    QTest::newRow("radios: the last checked one stays")
        << "<input type=radio name=colour value=1><input type=radio name=Colour value=2 checked>"
           "<input type=radio name=colour value=3 checked>"
        << QStringList{"colour=3"};
    QTest::newRow("radio without value") << "<input type=radio name=r checked>" << QStringList{"r="};
    // A checked box without a value submits the word checked; an unchecked box submits nothing.
    QTest::newRow("check boxes") << "<input type=checkbox name=a checked><input type=checkbox name=b value=S checked>"
                                    "<input type=checkbox name=c value=X>"
                                 << QStringList{"a=checked", "b=S"};
    QTest::newRow("date") << "<input type=datetime name=d value=2014-03-21>" << QStringList{"d=2014-03-21"};
    // A page date in the short format is still read, and submitted in year-month-day form.
    QTest::newRow("date typed in the short format")
        << "<input type=datetime name=d value=21/03/2014>" << QStringList{"d=2014-03-21"};
    QTest::newRow("empty date") << "<input type=datetime name=d>" << QStringList{"d="};
    // The last selected option wins, and an option without a value submits its text with runs of
    // blanks and line breaks folded to one blank.
    QTest::newRow("drop-down: the last selected option")
        << "<select name=s><option value=1>One<option value=2 selected>Two<option selected>  Three \n  three "
           "</select>"
        << QStringList{"s=Three three"};
    // With no option marked selected, a drop-down submits its first option; with no options it
    // submits nothing.
    QTest::newRow("drop-down without selection")
        << "<select name=s><option>One<option>Two</select>" << QStringList{"s=One"};
    QTest::newRow("drop-down without options") << "<select name=s></select>" << QStringList{};
    QTest::newRow("list box: every selected option")
        << "<select name=l multiple><option value=a selected>A<option value=b>B<option value=c selected>C</select>"
        << QStringList{"l=a", "l=c"};
    // A list box that is neither multiple nor larger keeps only the last of several selected
    // options: here b, not a.
    QTest::newRow("list box: the last of several selected")
        << "<select name=l size=3><option value=a selected>A<option value=b selected>B<option>C</select>"
        << QStringList{"l=b"};
    // A line break inside a text area is submitted as a carriage return and line feed.
    QTest::newRow("text area") << "<textarea name=t>first\nsecond</textarea>" << QStringList{"t=first\r\nsecond"};
    QTest::newRow("file input shows no preset value")
        << "<input type=file name=f value=/etc/passwd>" << QStringList{"f="};
    // Disabled controls are left out entirely, so only b reaches the lines.
    QTest::newRow("disabled controls") << "<input name=a disabled><select name=s disabled><option>x</select>"
                                          "<input type=checkbox name=c checked disabled><input name=b value=1>"
                                       << QStringList{"b=1"};
}

void FormControlsTest::submission()
{
    QFETCH(QString, html);
    QFETCH(QStringList, lines);
    FormPage page("<form>" + html + "</form>");
    QCOMPARE(page.submitFirstForm(), lines);
}

// Rows give a form, the saved lines to restore, and the lines submitted afterwards.
void FormControlsTest::restore_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("lines");
    // Saved names match in any case and the last matching line wins; the submission uses the
    // control's own name, City.
    QTest::newRow("edit: the last line wins")
        << "<input name=City>" << QStringList{"City=A", "city=B"} << QStringList{"City=B"};
    // A control that no saved line names keeps its page value.
    QTest::newRow("edit not in the data keeps its text")
        << "<input name=a value=x>" << QStringList{"b=1"} << QStringList{"a=x"};
    // The saved value matches a radio's value in any case. Restoring b checks B, unchecks A, and
    // submits B as the page spells it.
    QTest::newRow("radio checked alone in its group")
        << "<input type=radio name=colour value=A checked><input type=radio name=colour value=B>"
        << QStringList{"colour=b"} << QStringList{"colour=B"};
    // With two lines for one group, the radio later in the page wins, not the later line: C comes
    // after A in the page, so C stays checked.
    QTest::newRow("two values for one radio group: the later radio wins")
        << "<input type=radio name=colour value=A><input type=radio name=colour value=B checked>"
           "<input type=radio name=colour value=C>"
        << QStringList{"colour=C", "colour=A"} << QStringList{"colour=C"};
    // A box the data does not name ends unchecked even though the page checked it, so a is gone
    // from the submission.
    QTest::newRow("check box not in the data is unchecked")
        << "<input type=checkbox name=a checked><input type=checkbox name=b value=S>" << QStringList{"b=s"}
        << QStringList{"b=S"};
    // Each box of the name, in any case, is checked when some line of that name carries its value.
    // The box without a value matches CHECKED. Bar stays unchecked because its line has another
    // name, and the line without an equals sign matches nothing.
    QTest::newRow("check boxes of one name take their own values")
        << "<input type=checkbox name=Servizi value=Bar checked><input type=checkbox name=servizi value=Wifi>"
           "<input type=checkbox name=SERVIZI value=Sauna><input type=checkbox name=servizi>"
        << QStringList{"servizi=sauna", "other=Bar", "Servizi=CHECKED", "servizi=wifi", "servizi"}
        << QStringList{"servizi=Wifi", "SERVIZI=Sauna", "servizi=checked"};
    QTest::newRow("radio group with values of another case")
        << "<input type=radio name=colour value=A><input type=radio name=colour value=B>" << QStringList{"COLOUR=b"}
        << QStringList{"colour=B"};
    // Each option whose text a line matches in any case is selected, and others are cleared; pear
    // then submits as spelled in the page.
    QTest::newRow("multiple list box")
        << "<select name=fruit multiple><option>apple<option selected>pear<option>plum</select>"
        << QStringList{"fruit=apple", "fruit=PEAR"} << QStringList{"fruit=apple", "fruit=pear"};
    // For a single list box, a value that no option has loses the page's pear; the submission then
    // gives the first option.
    QTest::newRow("kiwi into a single list box") << "<select name=fruit size=3><option>apple<option selected>pear"
                                                    "<option>plum</select>"
                                                 << QStringList{"fruit=kiwi"} << QStringList{"fruit=apple"};
    // A drop-down keeps its page selection when no option matches the saved value.
    QTest::newRow("kiwi into a drop-down") << "<select name=fruit><option>apple<option selected>pear</select>"
                                           << QStringList{"fruit=kiwi"} << QStringList{"fruit=pear"};
    // Options also match by their value attribute in any case; the submission uses the page's P.
    QTest::newRow("drop-down by value") << "<select name=fruit><option value=A>apple<option value=P>pear</select>"
                                        << QStringList{"fruit=p"} << QStringList{"fruit=P"};
    QTest::newRow("date") << "<input type=datetime name=d value=2014-03-21>" << QStringList{"d=2015-01-02"}
                          << QStringList{"d=2015-01-02"};
    QTest::newRow("empty date") << "<input type=datetime name=d value=2014-03-21>" << QStringList{"d="}
                                << QStringList{"d="};
    // The short-format date is refused, so d keeps its page value, while a before it and b after
    // it are still restored.
    QTest::newRow("a date that is none is refused, the rest restored")
        << "<input name=a><input type=datetime name=d value=2014-03-21><input name=b>"
        << QStringList{"a=1", "d=21/03/2014", "b=2"} << QStringList{"a=1", "d=2014-03-21", "b=2"};
    QTest::newRow("text area") << "<textarea name=t>old</textarea>" << QStringList{"t=new text"}
                               << QStringList{"t=new text"};
    QTest::newRow("hidden") << "<input type=hidden name=h value=1>" << QStringList{"h=2"} << QStringList{"h=2"};
}

void FormControlsTest::restore()
{
    QFETCH(QString, html);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, lines);
    FormPage page("<form>" + html + "</form>");
    page.restore(saved);
    QCOMPARE(page.submitFirstForm(), lines);
}

// Restores a changed value into every kind of control, then clicks Reset. Every line must then
// return to what the page first submitted.
void FormControlsTest::resetButtonReturnsEveryControlToThePage()
{
    FormPage page("<form><input name=e value=x><input type=radio name=r value=1><input type=radio name=r value=2 "
                  "checked><input type=checkbox name=c><input type=datetime name=d value=2014-03-21>"
                  "<select name=s><option>a<option selected>b</select>"
                  "<select name=l multiple><option selected>a<option>b</select>"
                  "<textarea name=t>text</textarea><input type=file name=f>"
                  "<input type=reset id=reset></form>");
    const QStringList initial = page.submitFirstForm();
    page.restore({"e=y", "r=1", "c=checked", "d=2020-01-01", "s=a", "l=b", "t=other", "f=name"});
    QVERIFY(page.submitFirstForm() != initial);
    page.control<TcxButtonFormControlObj>(QStringLiteral("reset"))->TheControl()->setFocus();
    QTest::mouseClick(page.control<TcxButtonFormControlObj>(QStringLiteral("reset"))->TheControl(), Qt::LeftButton);
    QCOMPARE(page.submitFirstForm(), initial);
    // The file input, last in the form, submits an empty value both before and after the reset,
    // although f=name was restored into it.
    QCOMPARE(initial.last(), QStringLiteral("f="));
}

// Rows give a button, the caption it must show, and the lines its click delivers along with the
// edit a=1.
void FormControlsTest::submitButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("named with a value") << "<input type=submit name=go value=Invia id=b>"
                                        << "Invia" << QStringList{"a=1", "go=Invia"};
    // A submit button without a value is captioned Submit and submits that word as its value.
    QTest::newRow("without a value") << "<input type=submit name=go id=b>"
                                     << "Submit" << QStringList{"a=1", "go=Submit"};
    // Without a name, the clicked button adds nothing to the form's lines.
    QTest::newRow("without a name") << "<input type=submit value=Invia id=b>"
                                    << "Invia" << QStringList{"a=1"};
    // Reset and plain buttons submit nothing, so deliveredSubmission answers its placeholder line.
    QTest::newRow("reset") << "<input type=reset id=b>"
                           << "Reset" << QStringList{"(nothing delivered)"};
    QTest::newRow("plain button") << "<input type=button id=b>"
                                  << "Button" << QStringList{"(nothing delivered)"};
}

void FormControlsTest::submitButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);
    FormPage page("<form>" + button + "<input name=a value=1></form>");
    auto* control = page.control<TcxButtonFormControlObj>(QStringLiteral("b"));
    auto* editor = qobject_cast<QPushButton*>(control->TheControl());
    QCOMPARE(editor->text(), caption);
    QTest::mouseClick(editor, Qt::LeftButton);
    QCOMPARE(page.deliveredSubmission(), lines);
}

// r2 and r3 are both checked in one group, because colour and COLOUR are one name; only r3, the
// later, stays checked. The radios without a name form no group.
void FormControlsTest::radioGroups()
{
    FormPage page("<form><input type=radio name=colour value=1 id=r1><input type=radio name=colour value=2 id=r2 "
                  "checked><input type=radio name=COLOUR value=3 id=r3 checked>"
                  "<input type=radio value=x id=n1 checked><input type=radio value=y id=n2></form>");
    const auto radio = [&](const char* id) { return page.control<TcxRadioButtonFormControlObj>(id); };
    QVERIFY(!radio("r1")->GetChecked());
    QVERIFY(!radio("r2")->GetChecked());
    QVERIFY(radio("r3")->GetChecked());
    // Only the checked radio of a group is a tab stop, and the tab stop moves with every click.
    QVERIFY(radio("r3")->TabStop());
    QVERIFY(!radio("r1")->TabStop());

    QTest::mouseClick(radio("r1")->TheControl(), Qt::LeftButton);
    QVERIFY(radio("r1")->GetChecked());
    QVERIFY(!radio("r3")->GetChecked());
    QVERIFY(!radio("r3")->TabStop());
    QVERIFY(radio("r1")->TabStop());
    // Only n1 of the unnamed radios is checked at this point, so one nameless line follows the
    // group's line.
    QCOMPARE(page.submitFirstForm(), QStringList({"colour=1", "=x"}));

    // Clicking a checked radio leaves it checked; radios without a name are never grouped.
    QTest::mouseClick(radio("r1")->TheControl(), Qt::LeftButton);
    QVERIFY(radio("r1")->GetChecked());
    QTest::mouseClick(radio("n2")->TheControl(), Qt::LeftButton);
    QVERIFY(radio("n1")->GetChecked());
    QVERIFY(radio("n2")->GetChecked());

    // Checking from code acts as a click; a reset returns to the page's marks.
    radio("r2")->SetChecked(true);
    QVERIFY(!radio("r1")->GetChecked());
    page.viewer().htmlFormList().front()->ResetControls();
    // Reset restores the page's marks, which left r3 checked, so the group submits under r3's
    // spelling COLOUR; n2, clicked earlier, is unchecked again.
    QCOMPARE(page.submitFirstForm(), QStringList({"COLOUR=3", "=x"}));
}

// Radios group by form and by name without regard to case, letters beyond ASCII included: after
// every click the clicked radio is the only checked one of its group, and other groups keep theirs.
void FormControlsTest::oneCheckedRadioPerGroup()
{
    // The first form's Città, CITTÀ and città are one group, as are x and X. Citta without an
    // accent is a separate group, and the second form's città does not join the first form's
    // group.
    FormPage page("<form><input type=radio name=Città value=1 id=a1 checked><input type=radio name=x value=1 id=x1>"
                  "<input type=radio name=CITTÀ value=2 id=a2><input type=radio name=X value=2 id=x2 checked>"
                  "<input type=radio name=città value=3 id=a3></form>"
                  "<form><input type=radio name=città value=1 id=b1 checked><input type=radio name=Citta value=2 "
                  "id=c1 checked></form>");
    const QStringList ids{"a1", "a2", "a3", "x1", "x2", "b1", "c1"};
    const auto checked = [&] {
        QStringList on;
        for (const QString& id : ids)
            if (page.control<TcxRadioButtonFormControlObj>(id)->GetChecked())
                on << id;
        return on;
    };
    // Page load leaves one checked radio per group: a1 as the only marked one, x2, b1 in its own
    // form and c1 in its own name.
    QCOMPARE(checked(), QStringList({"a1", "x2", "b1", "c1"}));
    // Each pair is a radio to click and the checked set that must follow. The repeated click on a2
    // shows that clicking a checked radio changes nothing.
    const std::vector<std::pair<QString, QStringList>> clicks{
        {"a3", {"a3", "x2", "b1", "c1"}}, {"x1", {"a3", "x1", "b1", "c1"}}, {"a2", {"a2", "x1", "b1", "c1"}},
        {"a2", {"a2", "x1", "b1", "c1"}}, {"x2", {"a2", "x2", "b1", "c1"}}, {"a1", {"a1", "x2", "b1", "c1"}}};
    for (const auto& [id, expected] : clicks) {
        QTest::mouseClick(page.control<TcxRadioButtonFormControlObj>(id)->TheControl(), Qt::LeftButton);
        QCOMPARE(checked(), expected);
    }
}

// A change handler that loads another page frees the clicked radio's form during the click. The
// click must still finish, and the new page must be the one in place.
void FormControlsTest::radioChangeHandlerThatLoadsAnotherPage()
{
    FormPage page("<form><input type=radio name=r value=1 id=r1 checked onchange=cambia>"
                  "<input type=radio name=r value=2 id=r2><input type=radio name=r value=3 id=r3></form>");
    QStringList messages;
    page.document().ObjectChange = [&](htmlview::THtmlViewer*, htmlview::TFormControlObj*, const QString& message) {
        messages << message;
        // The radios and their form are freed here, in the middle of the click.
        page.viewer().LoadFromString(QStringLiteral("<p>Altra pagina</p><input type=radio name=r id=n1>"));
    };
    auto* first = page.control<TcxRadioButtonFormControlObj>(QStringLiteral("r1"));
    first->KeepEnterState();
    QTest::mouseClick(page.control<TcxRadioButtonFormControlObj>(QStringLiteral("r2"))->TheControl(), Qt::LeftButton);
    // The handler runs once, and its message is the onchange attribute's text.
    QCOMPARE(messages, QStringList({"cambia"}));
    QVERIFY(page.control<TcxRadioButtonFormControlObj>(QStringLiteral("n1")));
    // r1 is gone from the id list, while the new page's radio is found.
    QVERIFY(!page.control<TcxRadioButtonFormControlObj>(QStringLiteral("r1")));
}

// Rows give a size attribute and the character count the edit must take. A missing size, zero or
// an unreadable start falls back to 15, and a leading number before a comma is used.
void FormControlsTest::editSize_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("characters");
    QTest::newRow("none") << QString() << 15;
    QTest::newRow("20") << "20" << 20;
    QTest::newRow("0") << "0" << 15;
    // Text with a comma and a blank and no leading number gives 20, while the same text without
    // the blank, or with a blank first, gives 15.
    QTest::newRow("no number, a comma and a blank") << "x, 5" << 20;
    QTest::newRow("no number, a comma and no blank") << "x,5" << 15;
    QTest::newRow("number before a comma") << "7, 3" << 7;
    QTest::newRow("blank first") << " x,5" << 15;
    QTest::newRow("blanks before the number") << "  12" << 12;
}

void FormControlsTest::editSize()
{
    QFETCH(QString, size);
    QFETCH(int, characters);
    FormPage page(size.isNull() ? QStringLiteral("<input id=e>") : QStringLiteral("<input id=e size='%1'>").arg(size));
    auto* edit = page.control<TcxEditFormControlObj>(QStringLiteral("e"));
    QCOMPARE(edit->EditSize, characters);
    // Width is the average character width times the count plus 23; for example, 7 pixels times 20
    // characters gives 163.
    QCOMPARE(edit->Width(), edit->tmAveCharWidth * characters + 23);
}

// Rows give a style width and what the width of an edit, a select and a text area must then be.
void FormControlsTest::styleWidths_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("percent"); // of the available width; 0: in pixels, or by characters
    QTest::addColumn<int>("pixels");  // 0: by characters
    QTest::newRow("half") << "width:50%" << 50 << 0;
    QTest::newRow("all") << "width:100%" << 100 << 0;
    // A percent above 100 or fewer than 10 pixels is ignored, so the control keeps its own default
    // width.
    QTest::newRow("above 100 percent") << "width:150%" << 0 << 0;
    QTest::newRow("pixels") << "width:200px" << 0 << 200;
    QTest::newRow("below 10 pixels") << "width:5px" << 0 << 0;
}

void FormControlsTest::styleWidths()
{
    QFETCH(QString, style);
    QFETCH(int, percent);
    QFETCH(int, pixels);
    for (const char* tag : {"<input id=c style='%1'>", "<select id=c style='%1'><option>x</select>",
                            "<textarea id=c style='%1'></textarea>"}) {
        FormPage page(QString::fromLatin1(tag).arg(style));
        auto* control = page.control<TFormControlObj>(QStringLiteral("c"));
        // Percent widths are taken of the viewport less 16 pixels; for example, a viewport of 784
        // gives 768, and 50% of that is 384.
        const int available = page.viewer().viewport()->width() - 16;
        if (percent)
            QCOMPARE(control->Width(), available * percent / 100);
        else if (pixels)
            QCOMPARE(control->Width(), pixels);
        else if (auto* edit = dynamic_cast<TcxEditFormControlObj*>(control))
            QCOMPARE(edit->Width(), edit->tmAveCharWidth * 15 + 23);
        else
            QVERIFY(control->Width() >= 10 && control->Width() < available);
    }
}

void FormControlsTest::fileInput()
{
    FormPage page("<form><input type=file name=f id=f value=preset></form>");
    auto* edit = page.control<TcxEditFormControlObj>(QStringLiteral("f"));
    QVERIFY(edit);
    // The Browse button is the page's last control and points back to its edit through MyEdit.
    auto* browse = dynamic_cast<TButtonFormControlObj*>(page.document().FormControlList.back());
    QVERIFY(browse);
    QCOMPARE(browse->MyEdit, edit);
    auto* button = qobject_cast<QPushButton*>(browse->TheControl());
    QCOMPARE(button->text(), QStringLiteral("Browse..."));
    // The preset value is not shown in the edit.
    QCOMPARE(edit->Text(), QString());
    // On the same line, the button after the edit.
    const QRect editRect = edit->TheControl()->geometry();
    // The button starts at or right of the edit's right edge and overlaps the band of rows the
    // edit covers, so both lie on one line.
    QVERIFY(button->x() >= editRect.right());
    QVERIFY(button->geometry().intersects(QRect(0, editRect.top(), 2000, editRect.height())));

    // Without a handler the Browse button changes nothing.
    edit->SetText(QStringLiteral("typed"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit->Text(), QStringLiteral("typed"));
    // The handler gets the edit's text as the file name, and whatever it leaves there becomes the
    // edit's new text.
    page.document().FileBrowse = [](THtmlViewer*, TFormControlObj*, QString& fileName) {
        fileName = QStringLiteral("/chosen/") + fileName;
    };
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit->Text(), QStringLiteral("/chosen/typed"));
    page.viewer().htmlFormList().front()->ResetControls();
    // Reset empties the edit rather than returning to the page's preset value.
    QCOMPARE(edit->Text(), QString());
}

void FormControlsTest::passwordDisabledAndReadOnly()
{
    FormPage page("<form><input type=password name=p id=p value=secret><input name=d id=d value=x disabled>"
                  "<input name=r id=r value=y readonly><textarea name=t id=t readonly>z</textarea></form>");
    auto* password = qobject_cast<QLineEdit*>(page.control<TFormControlObj>(QStringLiteral("p"))->TheControl());
    // One star is shown per character, so the six letters of secret show as six stars.
    QCOMPARE(password->displayText(), QStringLiteral("******"));
    QVERIFY(!page.control<TFormControlObj>(QStringLiteral("d"))->TheControl()->isEnabled());
    auto* readOnly = qobject_cast<QLineEdit*>(page.control<TFormControlObj>(QStringLiteral("r"))->TheControl());
    readOnly->setFocus();
    // Typing into the read-only edit leaves its text unchanged. The read-only controls are still
    // submitted, while the disabled edit d is not.
    QTest::keyClicks(readOnly, QStringLiteral("abc"));
    QCOMPARE(readOnly->text(), QStringLiteral("y"));
    QVERIFY(
        qobject_cast<QPlainTextEdit*>(page.control<TFormControlObj>(QStringLiteral("t"))->TheControl())->isReadOnly());
    QCOMPARE(page.submitFirstForm(), QStringList({"p=secret", "r=y", "t=z"}));
}

void FormControlsTest::dateControl()
{
    FormPage page("<form><input type=datetime name=d id=d value=2014-03-21></form>");
    auto* date = page.control<TcxDateTimeFormControlObj>(QStringLiteral("d"));
    try {
        // Only the year-month-day form is taken as text; the short format raises ConvertError and
        // leaves the old value in place.
        date->SetText(QStringLiteral("21/03/2014"));
        QFAIL("no error");
    } catch (const sysutils::ConvertError& error) {
        QCOMPARE(error.message(), QStringLiteral("''21/03/2014'' is not a valid date"));
    }
    QCOMPARE(date->Text(), QStringLiteral("2014-03-21"));
    // A date without leading zeros is accepted and returned padded.
    date->SetText(QStringLiteral("2015-2-3"));
    QCOMPARE(date->Text(), QStringLiteral("2015-02-03"));
    date->SetText(QString());
    QCOMPARE(date->Text(), QString());
    QVERIFY(date->AsVariant().isNull());

    // Setting the date as a variant also sets FValue, the value ResetToValue returns to after the
    // text has been cleared.
    date->SetAsVariant(QVariant::fromValue(sysutils::DateTime::fromDate(QDate(2016, 7, 8))));
    QCOMPARE(date->FValue, QStringLiteral("2016-07-08"));
    date->SetText(QString());
    date->ResetToValue();
    QCOMPARE(date->Text(), QStringLiteral("2016-07-08"));
    QCOMPARE(date->AsVariant().value<sysutils::DateTime>().date(), QDate(2016, 7, 8));
    // Shown in the short date format.
    QVERIFY(date->TheControl()->findChild<QLineEdit*>()->text().startsWith(QStringLiteral("08/07/2016")));
}

// Rows give a select tag, its number of options, and the rows the list box must show. A multiple
// box without a size shows up to 8 rows, no more than its options, and a size sets the row count.
void FormControlsTest::listBoxRows_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("rows");
    QTest::newRow("multiple with 12 options") << "<select multiple id=l>" << 12 << 8;
    QTest::newRow("multiple with 3 options") << "<select multiple id=l>" << 3 << 3;
    QTest::newRow("size 4") << "<select size=4 id=l>" << 12 << 4;
    QTest::newRow("multiple of size 0") << "<select size=0 multiple id=l>" << 2 << 2;
}

void FormControlsTest::listBoxRows()
{
    QFETCH(QString, select);
    QFETCH(int, options);
    QFETCH(int, rows);
    QString html = select;
    for (int i = 0; i < options; ++i)
        html += QStringLiteral("<option>Option %1").arg(i);
    FormPage page(html + "</select>");
    auto* list = qobject_cast<QListWidget*>(page.control<TFormControlObj>(QStringLiteral("l"))->TheControl());
    // Visible rows are the viewport height divided by one row's height; for example, 160 over 20
    // gives 8.
    QCOMPARE(list->viewport()->height() / list->sizeHintForRow(0), rows);
}

// The 52-character text in 12 columns is submitted with line breaks where a hard-wrapped area
// wraps it. The soft-wrapped area and the area with wrapping off submit it unbroken.
void FormControlsTest::textAreaWrap()
{
    const QString text = QStringLiteral("uno due tre quattro cinque sei sette otto nove dieci");
    FormPage page(QStringLiteral("<form><textarea name=h id=h wrap=HARD cols=12>%1</textarea>"
                                 "<textarea name=s id=s cols=12>%1</textarea>"
                                 "<textarea name=o id=o wrap=off cols=12>%1</textarea></form>")
                      .arg(text));
    const QStringList lines = page.submitFirstForm();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("h=uno ")));
    QVERIFY(lines[0].count(QStringLiteral("\r\n")) >= 3);
    // Blanks are removed too, so the check does not depend on whether blanks are kept at the break
    // points.
    QCOMPARE(QString(lines[0]).remove(QStringLiteral("\r\n")).remove(u' '), QString("h=" + text).remove(u' '));
    QCOMPARE(lines[1], "s=" + text);
    QCOMPARE(lines[2], "o=" + text);
    auto* off = page.control<TcxTextAreaFormControlObj>(QStringLiteral("o"));
    QCOMPARE(qobject_cast<QPlainTextEdit*>(off->TheControl())->lineWrapMode(), QPlainTextEdit::NoWrap);
    // With wrapping off, the whole text is one line, and a second line is empty.
    QCOMPARE(off->Lines(0), text);
    QCOMPARE(off->Lines(1), QString());
}

QTEST_MAIN(FormControlsTest)
#include "tst_formcontrols.moc"
