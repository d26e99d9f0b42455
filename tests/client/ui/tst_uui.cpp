/*
 * Tests reading version information from an executable, and the small dialogs built on it, using
 * this test program's own file as the sample. patchedCopy copies the program, rewrites byte runs
 * of equal length inside its version block only, and returns the copy's path so ReadVersionInfo
 * can be run on altered blocks. filesWithoutBlock builds missing, plain-text, truncated and
 * section-renamed files for the same call. The dialog tests use ModalWindows to run a callback on
 * the box that AskConfirmation or ShowInformation opens. They also rely on main setting the
 * application name, which the confirmation's caption is compared with.
 */
#include "ModalWindows.h"
#include "WindowGrab.h"
#include "sysutils/ProgramFile.h"
#include "ui/DesktopApplication.h"
#include "ui/FAbout.h"
#include "ui/UUI.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The running test executable carries the version block that the expectations below are written
// against.
QString programPath()
{
    return QCoreApplication::applicationFilePath();
}

// A copy of this program with bytes of its version block replaced (same lengths).
QString patchedCopy(const QTemporaryDir& folder, const QList<QPair<QByteArray, QByteArray>>& patches)
{
    QFile program(programPath());
    program.open(QIODevice::ReadOnly);
    QByteArray bytes = program.readAll();
    // The block is read through the library and then located in the raw bytes, so patches can be
    // confined to it.
    const QByteArray block = *sysutils::readVersionBlock(programPath());
    const qsizetype start = bytes.indexOf(block);
    for (const auto& [from, to] : patches) {
        // The search starts at the block, and a match is used only if it begins before the block's
        // end, so equal text elsewhere in the program stays untouched.
        const qsizetype at = bytes.indexOf(from, start);
        if (at >= 0 && at < start + block.size())
            bytes.replace(at, to.size(), to);
    }
    const QString path = folder.filePath(QStringLiteral("patched"));
    QFile copy(path);
    copy.open(QIODevice::WriteOnly);
    copy.write(bytes);
    copy.close();
    // The owner gets execute permission added, so the copy keeps the program's executable state.
    copy.setPermissions(copy.permissions() | QFile::ExeOwner);
    return path;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name, which reads them with QFETCH.
class UUITest : public QObject {
    Q_OBJECT

private slots:
    void readsTheProgramItself();
    void patchedBlocks_data();
    void patchedBlocks();
    void filesWithoutBlock_data();
    void filesWithoutBlock();
    void aboutBoxShowsTheVersions();
    void confirmationNeedsYesOrNo_data();
    void confirmationNeedsYesOrNo();
    void informationBox();
};

void UUITest::readsTheProgramItself()
{
    TUIVersionInfo info;
    // Comments is preset so the final check proves ReadVersionInfo clears fields the file does not
    // fill instead of keeping earlier values.
    info.Comments = QStringLiteral("left over");
    ReadVersionInfo(programPath(), info);
    QCOMPARE(info.ProductName, QStringLiteral("ZOVAR Desktop"));
    QCOMPARE(info.ProductVersion, QStringLiteral("1.0.0"));
    QCOMPARE(info.FileVersion, QStringLiteral("1.0.0.0"));
    QCOMPARE(info.LegalCopyRight, QStringLiteral("Copyright (C) Tressalvio"));
    QCOMPARE(info.FileFunction, QStringLiteral("Application"));
    QVERIFY(info.Comments.isEmpty());
    QVERIFY(!info.FileType.isEmpty());
    QVERIFY(!info.PreRelease && !info.Patched && !info.SpecialBuild);
}

void UUITest::patchedBlocks_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("productVersion");
    QTest::addColumn<QString>("fileFunction");
    QTest::addColumn<bool>("preRelease");
    // Each row swaps one byte run for another of the same length; for example, both strings here
    // are 12 bytes, so the block's layout and size stay unchanged.
    QTest::newRow("flags and a driver") << QByteArray("0x3F 0x0 1 0") << QByteArray("0x3F 0x2 3 2") << "1.0.0"
                                        << "Keyboard Driver" << true;
    QTest::newRow("flag outside the mask") << QByteArray("0x3F 0x0 1 0") << QByteArray("0x01 0x2 5 9") << "1.0.0"
                                           << "Virtual Defice Identifier = 00000009" << false;
    // Changing the first translation leaves the product version empty while the file function is
    // still read.
    QTest::newRow("first translation without strings")
        << QByteArray("TRANSLATION 0x0410") << QByteArray("TRANSLATION 0x0409") << ""
        << "Application" << false;
    // With the fixed part's keyword changed, strings are still read but the file function comes
    // out empty.
    QTest::newRow("no fixed part") << QByteArray("FIXED") << QByteArray("FIXES") << "1.0.0"
                                   << "" << false;
    QTest::newRow("unknown file type") << QByteArray("0x3F 0x0 1 0") << QByteArray("0x3F 0x0 6 0") << "1.0.0"
                                       << "" << false;
}

void UUITest::patchedBlocks()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, productVersion);
    QFETCH(QString, fileFunction);
    QFETCH(bool, preRelease);
    QTemporaryDir folder;
    TUIVersionInfo info;
    // The temporary folder lives until the end of the test, so the copy exists while it is read.
    ReadVersionInfo(patchedCopy(folder, {{from, to}}), info);
    QCOMPARE(info.ProductVersion, productVersion);
    QCOMPARE(info.FileFunction, fileFunction);
    QCOMPARE(info.PreRelease, preRelease);
    QVERIFY(!info.DebugBuild);
}

void UUITest::filesWithoutBlock_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hasType");
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("text") << "text" << true;
    QTest::newRow("cut program") << "cut" << true;
    QTest::newRow("section renamed") << "renamed" << true;
}

void UUITest::filesWithoutBlock()
{
    QFETCH(QString, kind);
    QFETCH(bool, hasType);
    QTemporaryDir folder;
    const QString path = folder.filePath(kind);
    QFile program(programPath());
    program.open(QIODevice::ReadOnly);
    QByteArray bytes = program.readAll();
    if (kind == QLatin1String("text")) {
        // Version-like text in a plain file must not be taken as a version block.
        bytes = "FIXED 0x3F 0x1 1 0\nTRANSLATION 0x0410 1252\nSTRINGS 041004E4\nProductVersion=9\n";
    } else if (kind == QLatin1String("cut")) {
        bytes.truncate(4096);
    } else if (kind == QLatin1String("renamed")) {
        // The section names are at the end of the file.
        const qsizetype name = bytes.lastIndexOf(QByteArray(sysutils::versionSectionName));
        // Only the second character of the name changes, so the file keeps its length but the
        // lookup by name no longer finds the section. lastIndexOf is used because the names sit at
        // the end of the file.
        bytes[name + 1] = 'X';
    }
    // For the missing case nothing is written, so the path names no file at all.
    if (kind != QLatin1String("missing")) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    TUIVersionInfo info;
    ReadVersionInfo(path, info);
    // A file type is still reported for every existing file; only the missing file has none.
    QCOMPARE(!info.FileType.isEmpty(), hasType);
    QVERIFY(info.ProductVersion.isEmpty() && info.FileVersion.isEmpty() && info.FileFunction.isEmpty());
    QVERIFY(!info.DebugBuild && !info.PreRelease && !info.InfoInferred);
}

void UUITest::aboutBoxShowsTheVersions()
{
    TAboutForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Informazioni su..."));
    QCOMPARE(form.findChild<QLabel*>("lbProduct")->text(), QStringLiteral("ZOVAR Desktop"));
    QCOMPARE(form.findChild<QLabel*>("lbVersion")->text(), QStringLiteral("Versione 1.0.0"));
    QCOMPARE(form.findChild<QLabel*>("lbBuild")->text(), QStringLiteral("Build 1.0.0.0"));
    form.show();
    // The about box is saved as a picture before Escape closes it.
    SaveWindowGrab(&form, QStringLiteral("about"));
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void UUITest::confirmationNeedsYesOrNo_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
}

void UUITest::confirmationNeedsYesOrNo()
{
    QFETCH(int, button);
    QFETCH(bool, answer);
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool stayedOpen = false;
    ModalWindows windows;
    windows.expect([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        caption = box->windowTitle();
        icon = box->icon();
        // Escape and close() are tried first; the test needs the box to stay visible afterwards,
        // so neither may dismiss it without an answer.
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        stayedOpen = box->isVisible();
        // The row's button then ends the dialog, and AskConfirmation must return true only for
        // Yes.
        box->button(QMessageBox::StandardButton(button))->click();
    });
    QCOMPARE(AskConfirmation(QStringLiteral("Sei sicuro di voler eliminare l'ospite selezionato?")), answer);
    QVERIFY(stayedOpen);
    // The caption matches the application name that main sets.
    QCOMPARE(caption, QStringLiteral("ZOVAR Desktop"));
    QCOMPARE(icon, QMessageBox::Warning);
}

void UUITest::informationBox()
{
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWindows windows;
    windows.expect([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        text = box->text();
        icon = box->icon();
        // Return activates the box's default button and ends ShowInformation.
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowInformation(QStringLiteral("L'elaborazione dei dati è andata a buon fine."));
    QCOMPARE(text, QStringLiteral("L'elaborazione dei dati è andata a buon fine."));
    QCOMPARE(icon, QMessageBox::Information);
}

int main(int argc, char** argv)
{
    TDesktopApplication app(argc, argv);
    // This name is set before any test runs, so the confirmation box's caption can be checked
    // against it.
    app.setApplicationName(QStringLiteral("ZOVAR Desktop"));
    UUITest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_uui.moc"
