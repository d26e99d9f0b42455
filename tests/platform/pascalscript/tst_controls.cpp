// The control classes over Qt widgets, and their place after a custom plug-in: what the
// custom plug-in declares with TWinControl is dropped, as the controls come later.

#include "pascalscript/Engine.h"
#include "pascalscript/Plugins.h"
#include "pascalscript/controls/ControlsPlugin.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

using namespace pascalscript;

namespace {

struct Host {
    Engine engine;
    QWidget form;
    // The label is created before the panel, so in the form's Controls list index 0 is the label
    // and index 1 is the panel. The scripts below rely on that.
    QLabel* label = new QLabel(QStringLiteral("Nome"), &form);
    QWidget* panel = new QWidget(&form);
    QStringList printed;
    QString hint; // what the script's Hint function answers
    // Starts true, so false can only come from the addFunction result recorded below.
    bool theControlDeclared = true;

    Host()
    {
        form.setObjectName(QStringLiteral("Form1"));
        form.resize(300, 200);
        engine.addPlugin(classesPlugin());
        engine.addPlugin([this](Registrar& r) {
            // addFunction reports whether the declaration was accepted; the result is kept here
            // for the test.
            theControlDeclared = r.addFunction(QStringLiteral("function TheControl: TWinControl;"), [](CallContext&) {});
        });
        engine.addPlugin(controlsPlugin());
        // Registers, for each compile, Print into printed, Form wrapping this host's form, and
        // Hint returning the hint field.
        engine.setCompileHandler([this](Registrar& r) {
            r.addFunction(QStringLiteral("procedure Print(const s: string);"),
                          [this](CallContext& c) { printed << c.stringArg(0); });
            r.addFunction(QStringLiteral("function Form: TWinControl;"),
                          [this](CallContext& c) { c.returnValue(controlValue(c, &form)); });
            r.addFunction(QStringLiteral("function Hint: string;"), [this](CallContext& c) { c.returnString(hint); });
        });
    }
};

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void declaredAfterCustomPlugin();
    void controlProperties();
    void hintShowsAsTyped_data();
    void hintShowsAsTyped();
    void font();
};

void ControlsTest::declaredAfterCustomPlugin()
{
    Host host;
    // A script that does not use TheControl still compiles, even though the declaration was
    // dropped.
    QVERIFY(host.engine.compile("begin end."));
    QVERIFY(!host.theControlDeclared);
    // Calling the dropped function fails to compile, and the first message names it as unknown.
    QVERIFY(!host.engine.compile("begin TheControl; end."));
    QCOMPARE(QString::fromStdString(host.engine.messages().front().text), QStringLiteral("Unknown identifier 'TheControl'"));
}

void ControlsTest::controlProperties()
{
    Host host;
    QVERIFY(host.engine.compile("var f, c: TWinControl; i: Integer;\n"
                                "begin\n"
                                "  f := Form;\n"
                                "  Print(f.Name + ' ' + IntToStr(f.Width) + 'x' + IntToStr(f.Height));\n"
                                "  Print(IntToStr(f.ControlCount));\n"
                                "  c := TWinControl(f.Controls[1]);\n"
                                "  c.SetBounds(10, 20, 30, 40);\n"
                                "  c.Left := c.Left + 5;\n"
                                "  c.Hint := 'a panel';\n"
                                "  c.Visible := False;\n"
                                "  c.Enabled := False;\n"
                                "  c.Color := clRed;\n"
                                "  if c.Parent = f then Print('parent');\n"
                                "  if f.Controls[0] is TControl then Print('control');\n"
                                "end."));
    // On failure, the engine's failure text becomes the test message.
    QVERIFY2(host.engine.run(), host.engine.failure() ? host.engine.failure()->text().c_str() : "");
    QCOMPARE(host.printed, (QStringList{QStringLiteral("Form1 300x200"), QStringLiteral("2"), QStringLiteral("parent"),
                                        QStringLiteral("control")}));
    // SetBounds(10, 20, 30, 40) followed by Left + 5 gives x = 15.
    QCOMPARE(host.panel->geometry(), QRect(15, 20, 30, 40));
    QCOMPARE(host.panel->toolTip(), QStringLiteral("a panel"));
    QVERIFY(host.panel->isHidden());
    QVERIFY(!host.panel->isEnabled());
    // Color is applied as the panel's Window palette color, and Visible := False hides the panel.
    QCOMPARE(host.panel->palette().color(QPalette::Window), QColor(Qt::red));
}

void ControlsTest::hintShowsAsTyped_data()
{
    QTest::addColumn<QString>("hint");
    // Markup in a hint: a picture tag, bold with an ampersand, and a newline.
    QTest::newRow("picture tag") << R"(<img src="file:///etc/stemma.png">)";
    QTest::newRow("bold tag") << "<b>Prenota</b> & paga";
    QTest::newRow("two lines") << "<i>riga uno</i>\nriga due";
}

// A tooltip that looks like markup is shown as its characters, never rendered.
void ControlsTest::hintShowsAsTyped()
{
    QFETCH(QString, hint);
    Host host;
    host.hint = hint;
    QVERIFY(host.engine.compile("var c: TWinControl;\n"
                                "begin\n"
                                "  c := TWinControl(Form.Controls[1]);\n"
                                "  c.Hint := Hint;\n"
                                "  Print(c.Hint);\n"
                                "end."));
    QVERIFY2(host.engine.run(), host.engine.failure() ? host.engine.failure()->text().c_str() : "");
    // Reading Hint back from the script gives exactly the text that was set, not the escaped form.
    QCOMPARE(host.printed, QStringList{hint});
    // Qt treats the stored tooltip as rich text, and rendered as HTML it shows exactly the hint's
    // characters, so the hint's markup was escaped. That holds for the newline too.
    QVERIFY(Qt::mightBeRichText(host.panel->toolTip()));
    QTextDocument shown;
    shown.setHtml(host.panel->toolTip());
    QCOMPARE(shown.toPlainText(), hint);
}

void ControlsTest::font()
{
    Host host;
    QVERIFY(host.engine.compile("var f: TWinControl;\n"
                                "begin\n"
                                "  f := Form;\n"
                                "  f.Font.Size := 14;\n"
                                "  f.Font.Style := [fsBold, fsItalic];\n"
                                "  f.Font.Color := clBlue;\n"
                                "  if fsBold in f.Font.Style then Print('bold ' + IntToStr(f.Font.Size));\n"
                                "end."));
    QVERIFY2(host.engine.run(), host.engine.failure() ? host.engine.failure()->text().c_str() : "");
    QCOMPARE(host.printed, QStringList{QStringLiteral("bold 14")});
    // Font.Size is a point size, and Font.Color becomes the form's WindowText palette color.
    QCOMPARE(host.form.font().pointSize(), 14);
    QVERIFY(host.form.font().bold());
    QVERIFY(host.form.font().italic());
    QCOMPARE(host.form.palette().color(QPalette::WindowText), QColor(Qt::blue));
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
