/*
 * Tests the two error log windows opened by ShowErrorLog and ShowErrorLogGrid. It covers the
 * receipt line put before the text, line break handling, export to a text file and to a grid file
 * with their encodings, the grid's columns and tooltip, the pop-up that shows a whole validation
 * message, grid file naming, and failures writing read-only files. Each test first queues on a
 * ModalWindows object, through expect, what to do with each modal window or dialog as it appears.
 * It then calls the show function, which returns once its window is closed, and checks what the
 * answers held or what was written. An ErrorRecorder installed before each test collects error
 * messages in place of message boxes, and files go into one temporary folder owned by the test
 * object.
 */
#include "FailureMessage.h"
#include "GridRows.h"
#include "ModalWindows.h"
#include "WindowGrab.h"
#include "db/MemTable.h"
#include "ui/DesktopApplication.h"
#include "ui/ErrorLogFiles.h"
#include "ui/FErrorGridLog.h"
#include "ui/FErrorLog.h"
#include "ui/UUI.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QHelpEvent>
#include <QImage>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

namespace {

// Answers message boxes without showing any: every confirmation is declined, information is
// dropped, and each error text is appended to errors so tests can count and read them.
class ErrorRecorder : public MessageBoxAnswerer {
public:
    bool askConfirmation(const QString&) override { return false; }
    void showInformation(const QString&) override {}
    void showError(const QString& message) override { errors << message; }
    QStringList errors;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so it never matches an expected content,
    // not even the empty QByteArray expected when empty text is exported.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray utf16WithMark(const QString& text)
{
    // Little-endian UTF-16 with a byte order mark first, the encoding the grid export files are
    // compared against.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

using Row = QPair<QString, QString>;

// A validation table as the server sends it, with a column the window does not show.
void fillValidation(db::MemTable& table, const QList<Row>& rows)
{
    // Riga is filled with row numbers counting from 1 and is the column the window leaves out; the
    // identifier is a string of at most 30 characters and the finding is a memo.
    table.addFieldDef(QStringLiteral("Riga"), db::FieldType::ftInteger);
    table.addFieldDef(QStringLiteral("CodiceIdentificativo"), db::FieldType::ftString, 30);
    table.addFieldDef(QStringLiteral("Validazione"), db::FieldType::ftMemo);
    table.open();
    int number = 0;
    for (const Row& row : rows) {
        table.append();
        table.fieldByName(QStringLiteral("Riga")).setValue(++number);
        table.fieldByName(QStringLiteral("CodiceIdentificativo")).setText(row.first);
        // A null finding leaves the field unset instead of writing an empty text, as the row {"",
        // QString()} below relies on.
        if (!row.second.isNull())
            table.fieldByName(QStringLiteral("Validazione")).setText(row.second);
        table.post();
    }
}

QString logText(QWidget* window)
{
    // The cast assumes every window handed to an answer here is an ErrorLogWindow; LogText returns
    // the text the window holds.
    return static_cast<ErrorLogWindow*>(window)->LogText();
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after each one, and feeds
// every slot the rows added by the _data slot of the same name.
class ErrorWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Removing the answerer after each test keeps message boxes from reaching a recorder the next
    // init resets.
    void cleanup() { SetMessageBoxAnswerer(nullptr); }

    void receiptLine_data();
    void receiptLine();
    void lineBreaksOfEachWindow();
    void textExport_data();
    void textExport();
    void editedTextIsExported();
    void gridExport_data();
    void gridExport();
    void gridShowsTwoColumns();
    void validationTipShowsTheTextAsItIs();
    void wholeErrorPopup_data();
    void wholeErrorPopup();
    void gridFileNames_data();
    void gridFileNames();
    void readOnlyTargets();
    void windowsGrabbed();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // One folder serves all tests, so a test whose check could be passed by a file left over from
    // an earlier row removes that file first.
    QTemporaryDir dir_;
    ErrorRecorder answerer_;
};

void ErrorWindowsTest::init()
{
    // Clears errors recorded by the previous test before installing the recorder again.
    answerer_ = ErrorRecorder();
    SetMessageBoxAnswerer(&answerer_);
}

void ErrorWindowsTest::receiptLine_data()
{
    // A receipt number above zero puts "Ricevuta N.<number>" and CR LF before the text; zero or a
    // negative number leaves the text untouched. The 64-bit row checks no truncation: 4294967296 *
    // 3 + 5 is 12884901893, shown in full.
    QTest::addColumn<QString>("errors");
    QTest::addColumn<qint64>("ricevuta");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no receipt") << "Rifiutato" << qint64(0) << "Rifiutato";
    QTest::newRow("negative receipt") << "Rifiutato" << qint64(-4711) << "Rifiutato";
    QTest::newRow("receipt 1") << "Rifiutato\r\n" << qint64(1) << "Ricevuta N.1\r\nRifiutato\r\n";
    QTest::newRow("beyond 32 bits") << "x" << qint64(4294967296LL * 3 + 5) << "Ricevuta N.12884901893\r\nx";
    QTest::newRow("empty text") << "" << qint64(4711) << "Ricevuta N.4711\r\n";
}

void ErrorWindowsTest::receiptLine()
{
    QFETCH(QString, errors);
    QFETCH(qint64, ricevuta);
    QFETCH(QString, shown);
    ModalWindows windows;
    QString held;
    // The text is read from the window before it is closed; unexpected() being empty afterwards
    // means no other window opened.
    windows.expect(Answer::close([&held](QWidget* window) { held = logText(window); }));
    ShowErrorLogGrid(errors, nullptr, ricevuta);
    QCOMPARE(held, shown);
    QVERIFY(windows.unexpected().isEmpty());
}

void ErrorWindowsTest::lineBreaksOfEachWindow()
{
    // One lone LF, one lone CR and one CR LF, giving four lines whatever the style.
    const QString errors = QStringLiteral("uno\ndue\rtre\r\nquattro");
    ModalWindows windows;
    QStringList held;
    QStringList shownLines;
    const auto read = [&](QWidget* window) {
        held << logText(window);
        shownLines << QString::number(window->findChild<QPlainTextEdit*>("meLog")->document()->blockCount());
    };
    windows.expect(Answer::close(read));
    windows.expect(Answer::close(read));
    ShowErrorLog(errors);
    ShowErrorLogGrid(errors, nullptr, 0);
    // ShowErrorLog turns every lone CR or LF into CR LF, while ShowErrorLogGrid keeps the text as
    // passed; both editors still show four lines.
    QCOMPARE(held, (QStringList{"uno\r\ndue\r\ntre\r\nquattro", errors}));
    QCOMPARE(shownLines, (QStringList{"4", "4"}));
}

void ErrorWindowsTest::textExport_data()
{
    // Export keeps the text as it is apart from making lone LFs CR LF, and adds no final line
    // break. Letters the code page has are kept, ā becomes its nearest letter a, and characters
    // without a match, the emoji counted as one, become "?". Empty text gives an empty file that
    // still exists.
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no line break added") << "riga 1\r\nriga 2" << QByteArray("riga 1\r\nriga 2");
    QTest::newRow("last line break kept") << "riga 1\r\n" << QByteArray("riga 1\r\n");
    QTest::newRow("lone line feeds made CR LF") << "a\nb" << QByteArray("a\r\nb");
    QTest::newRow("code page letters, best fit, substitute") << "Città € ā Ж 😀" << QByteArray("Citt\xE0 \x80 a ? ?");
    QTest::newRow("empty") << "" << QByteArray();
}

void ErrorWindowsTest::textExport()
{
    QFETCH(QString, errors);
    QFETCH(QByteArray, bytes);
    const QString file = path(QStringLiteral("errori.txt"));
    // Removed first so a file written by the previous row cannot pass the check.
    QFile::remove(file);
    ModalWindows windows;
    // In order: trigger the export action in the log window, answer the save dialog with the path,
    // then close the log window.
    windows.expect(Answer::trigger(QStringLiteral("acExportToFile")));
    windows.expect(Answer::chooseFile(file));
    windows.expect(Answer::close());
    ShowErrorLog(errors);
    QCOMPARE(fileBytes(file), bytes);
    QVERIFY(windows.allHandled());
    QVERIFY(windows.unexpected().isEmpty());
    // No recorded error means the write did not fail.
    QVERIFY(answerer_.errors.isEmpty());
}

void ErrorWindowsTest::editedTextIsExported()
{
    const QString file = path(QStringLiteral("modificato.txt"));
    ModalWindows windows;
    // Types "fine" and Return at the end of the editor before exporting, so the check shows that
    // the edited text, not the text passed in, is written.
    windows.expect([](QWidget* window) {
        auto* meLog = window->findChild<QPlainTextEdit*>("meLog");
        meLog->moveCursor(QTextCursor::End);
        QTest::keyClicks(meLog, "fine");
        QTest::keyClick(meLog, Qt::Key_Return);
        window->findChild<QAction*>("acExportToFile")->trigger();
    });
    windows.expect(Answer::chooseFile(file));
    windows.expect(Answer::close());
    ShowErrorLogGrid(QStringLiteral("a\nb "), nullptr, 7);
    // The grid window's "a\nb " is written with CR LF, after the receipt line for 7, with the
    // typed word and line break appended.
    QCOMPARE(fileBytes(file), QByteArray("Ricevuta N.7\r\na\r\nb fine\r\n"));
    // Without a table no grid file is written next to the text file.
    QVERIFY(!QFile::exists(path(QStringLiteral("modificato_grid.txt"))));
}

void ErrorWindowsTest::gridExport_data()
{
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QByteArray>("bytes");
    // The one-row case is compared against a file kept in the resources.
    QFile example(QStringLiteral(":/errorlog/grid_one_row.txt"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    QTest::newRow("one row") << QList<Row>{{"000012-001", "Data di arrivo mancante."}} << example.readAll();
    // With no rows each column is its header plus two blanks: 20 + 2 and 6 + 2 characters.
    QTest::newRow("no rows") << QList<Row>{} << utf16WithMark(QStringLiteral("CodiceIdentificativo  Errore  \r\n"));
    // The first error is 9 characters with its CR LF: its column is 9 wide.
    const auto blanks = [](int count) { return QString(count, u' '); };
    // Each column is as wide as its longest entry plus two blanks, header included: the
    // 22-character identifier gives 24, which the 20-character header fills with 4 blanks. A null
    // finding and an empty identifier are written as blanks of full width, and the CR LF inside a
    // finding is written as it is.
    QTest::newRow("line breaks, empty and long values")
        << QList<Row>{{"000001-001", "Età\r\nNome"}, {"", QString()}, {"000001-003-LUNGO-XXXXX", "è"}}
        << utf16WithMark("CodiceIdentificativo" + blanks(4) + "Errore" + blanks(5) + "\r\n" + //
                         "000001-001" + blanks(14) + "Età\r\nNome" + blanks(2) + "\r\n" +     //
                         blanks(24) + blanks(11) + "\r\n" +                                   //
                         "000001-003-LUNGO-XXXXX" + blanks(2) + "è" + blanks(10) + "\r\n");
}

void ErrorWindowsTest::gridExport()
{
    QFETCH(QList<Row>, rows);
    QFETCH(QByteArray, bytes);
    db::MemTable table;
    fillValidation(table, rows);
    // Both files the export writes are removed, so each check sees only this row's output.
    for (const char* name : {"errori.txt", "errori_grid.txt"})
        QFile::remove(path(QString::fromLatin1(name)));
    ModalWindows windows;
    windows.expect(Answer::trigger(QStringLiteral("acExportToFile")));
    // A name typed without extension gets ".txt".
    windows.expect(Answer::chooseFile(path(QStringLiteral("errori"))));
    windows.expect(Answer::close());
    ShowErrorLogGrid(QStringLiteral("Rifiutato"), &table, 0);
    // The text file gets the log text without a receipt line, as the receipt is 0; the grid file
    // takes the chosen name with "_grid" added.
    QCOMPARE(fileBytes(path(QStringLiteral("errori.txt"))), QByteArray("Rifiutato"));
    QCOMPARE(fileBytes(path(QStringLiteral("errori_grid.txt"))), bytes);
}

void ErrorWindowsTest::gridShowsTwoColumns()
{
    db::MemTable table;
    fillValidation(table, {{"000012-001", "Prima riga\r\nseconda riga"}, {"000012-002", "Documento scaduto."}});
    TErrorLogGridForm form;
    form.SetLogData(table);
    form.show();
    auto* grid = form.findChild<widgets::DataGrid*>("cxGrid1");
    // Riga is not shown, and a finding on several lines shows only its first line in the cell;
    // shownGrid joins each row's cells with "|".
    QCOMPARE(shownGrid(*grid),
             (QStringList{"CodiceIdentificativo|Errore", "000012-001|Prima riga", "000012-002|Documento scaduto."}));

    // Sorted by the user: the export follows the rows as shown.
    grid->view()->sortByColumn(table.fieldByName("CodiceIdentificativo").index(), Qt::DescendingOrder);
    QCOMPARE(shownGrid(*grid).value(1), QStringLiteral("000012-002|Documento scaduto."));
    ModalWindows windows;
    // The form is shown without being modal, so only the save dialog opened by the trigger below
    // needs an answer.
    windows.expect(Answer::chooseFile(path(QStringLiteral("ordinato.txt"))));
    form.findChild<QAction*>("acExportToFile")->trigger();
    QStringDecoder utf16(QStringConverter::Utf16LE);
    // The grid file is decoded as UTF-16 to compare the order of the identifiers.
    const QString exported = utf16(fileBytes(path(QStringLiteral("ordinato_grid.txt"))));
    QVERIFY2(exported.indexOf("000012-002") < exported.indexOf("000012-001"), qPrintable(exported));
}

// The tip of a cut cell shows the server's text with its markup as text: no picture is loaded.
void ErrorWindowsTest::validationTipShowsTheTextAsItIs()
{
    const QString picture = path(QStringLiteral("grande.png"));
    // A 400 by 400 picture on disk, which the tip would grow to if it loaded the img tag below.
    QImage(400, 400, QImage::Format_RGB32).save(picture);
    const QString finding = QStringLiteral("<h1>Rifiutato</h1><img src=\"%1\"><a href=\"http://example.com\">qui</a>\r\n"
                                           "seconda riga")
                                .arg(picture);
    db::MemTable table;
    fillValidation(table, {{"000012-001", finding}});
    TErrorLogGridForm form;
    form.SetLogData(table);
    form.show();
    QTableView* view = form.findChild<widgets::DataGrid*>("cxGrid1")->view();
    const QRect cell = view->visualRect(view->model()->index(0, table.fieldByName("Validazione").index()));
    // A tooltip event at the centre of the finding's cell, sent to the viewport as a hovering
    // mouse would cause.
    QHelpEvent hover(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &hover);

    QWidget* tip = nullptr;
    // QTipLabel is the class Qt uses for tooltip windows; the visible one is the tip just raised.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    }
    QVERIFY(tip);
    QTextDocument shown;
    // Rendering the tip's HTML back to plain text must give the server's markup as literal
    // characters, with a single line feed where the text had CR LF.
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("<h1>Rifiutato</h1><img src=\"%1\"><a href=\"http://example.com\">qui</a>\n"
                                                 "seconda riga")
                                      .arg(picture));
    // A picture of 400 pixels would make the tip that tall.
    QVERIFY2(tip->sizeHint().height() < 100, qPrintable(QString::number(tip->sizeHint().height())));
    // Hides the tip so it does not stay open into the next test.
    QToolTip::hideText();
}

void ErrorWindowsTest::wholeErrorPopup_data()
{
    QTest::addColumn<QString>("closedBy"); // a key, or the object name of what is clicked
    QTest::addColumn<bool>("lowOnScreen"); // the cell just above the screen's bottom
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("click on another row") << "row" << false;
    QTest::newRow("click on the text box") << "meLog" << false;
    QTest::newRow("click on the close button") << "bbClose" << false;
    QTest::newRow("no room below the cell, Esc") << "Esc" << true;
}

void ErrorWindowsTest::wholeErrorPopup()
{
    QFETCH(QString, closedBy);
    QFETCH(bool, lowOnScreen);
    db::MemTable table;
    fillValidation(table, {{"000012-001", "Prima riga\r\nseconda riga"}, {"000012-002", "Documento scaduto."}});
    bool closed = false;
    ModalWindows windows;
    // The answer gets the grid form while it runs modally and drives it with real mouse and key
    // events.
    windows.expect(Answer::with<TErrorLogGridForm>([&](TErrorLogGridForm* form) {
        // A window left locked would never return: whatever happens, it is closed in the end.
        const auto closeAnyway = qScopeGuard([form] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            form->reject();
        });
        // Clicks and keys go through the window system, as a person's do: an open pop-up
        // takes them all.
        QWindow* frame = form->windowHandle();
        // Maps a point of the widget, its centre by default, into the form's coordinates and
        // clicks it through the form's QWindow.
        const auto click = [frame](QWidget* widget, QPoint point = {}) {
            const QRect area = widget->rect();
            QTest::mouseClick(frame, Qt::LeftButton, {},
                              widget->mapTo(widget->window(), point.isNull() ? area.center() : point));
        };
        auto* grid = form->findChild<widgets::DataGrid*>("cxGrid1");
        const QModelIndex finding = grid->view()->model()->index(0, table.fieldByName("Validazione").index());
        const QRect cell = grid->view()->visualRect(finding);
        const QRect screen = form->screen()->availableGeometry();
        // Moves the form down by the distance between the cell's bottom and 40 pixels above the
        // available screen's bottom, so after the move the cell ends exactly 40 pixels above it.
        if (lowOnScreen)
            form->move(form->x(),
                       form->y() + screen.bottom() - 40 - grid->view()->viewport()->mapToGlobal(cell.bottomLeft()).y());
        // A double click on the finding's cell opens the pop-up with the whole text.
        QTest::mouseDClick(frame, Qt::LeftButton, {}, grid->view()->viewport()->mapTo(form, cell.center()));
        // QPointer so the checks below still work if closing the pop-up deletes the editor.
        QPointer<QPlainTextEdit> memo = form->findChild<QPlainTextEdit*>("meValidazione");
        QVERIFY(memo && memo->isVisible());
        // The editor shows the finding's CR LF as a single line break.
        QCOMPARE(memo->toPlainText(), QStringLiteral("Prima riga\nseconda riga"));
        // Below its cell, or above it when the screen ends first.
        const QRect shown = memo->window()->geometry();
        QVERIFY2(
            screen.contains(shown),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        const int cellTop = grid->view()->viewport()->mapToGlobal(cell.topLeft()).y();
        // With room below, the pop-up starts under the cell's top; near the screen's bottom it
        // ends above it.
        QVERIFY(lowOnScreen ? shown.bottom() < cellTop : shown.top() > cellTop);
        // A click inside leaves it open.
        QTest::mouseClick(memo->window()->windowHandle(), Qt::LeftButton, {},
                          memo->mapTo(memo->window(), QPoint(4, 4)));
        QVERIFY(memo->isVisible());

        // Esc goes to the form's window, while the other cases click a cell of the second row or
        // the widget named in the row.
        if (closedBy == "Esc")
            QTest::keyClick(frame, Qt::Key_Escape);
        else if (closedBy == "row")
            click(grid->view()->viewport(), grid->view()
                                                ->visualRect(finding.siblingAtRow(1).siblingAtColumn(
                                                    table.fieldByName("CodiceIdentificativo").index()))
                                                .center());
        else
            click(form->findChild<QWidget*>(closedBy));
        // Either the editor is gone or it is hidden; no pop-up may be left active.
        QVERIFY(!memo || !memo->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // The window goes on working (the key or click that closed the pop-up left it open).
        QVERIFY(form->isVisible());
        // Closing by the button is the proof that the form still answers clicks; closed records
        // that it really went away.
        click(form->findChild<QWidget*>("bbClose"));
        closed = !form->isVisible();
    }));
    // Returns only after the form above is closed.
    ShowErrorLogGrid(QStringLiteral("Rifiutato"), &table, 0);
    QVERIFY(windows.allHandled());
    QVERIFY(closed);
}

void ErrorWindowsTest::gridFileNames_data()
{
    // Any extension after the last point of the file name, or none, becomes "_grid.txt"; a point
    // in a folder name does not count as an extension.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("grid");
    QTest::newRow("text file") << "/dati/errori.txt"
                               << "/dati/errori_grid.txt";
    QTest::newRow("other extension") << "/dati/errori.log"
                                     << "/dati/errori_grid.txt";
    QTest::newRow("no extension") << "/dati/errori"
                                  << "/dati/errori_grid.txt";
    QTest::newRow("point in a folder") << "/da.ti/errori"
                                       << "/da.ti/errori_grid.txt";
    QTest::newRow("last point only") << "/dati/a.b.txt"
                                     << "/dati/a.b_grid.txt";
}

void ErrorWindowsTest::gridFileNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, grid);
    QCOMPARE(GridFileName(chosen), grid);
}

void ErrorWindowsTest::readOnlyTargets()
{
    db::MemTable table;
    fillValidation(table, {{"000012-001", "Data di arrivo mancante."}});
    const QString text = path(QStringLiteral("sola.txt"));
    const QString grid = path(QStringLiteral("sola_grid.txt"));
    QFile::remove(text);
    QFile::remove(grid);
    // Creates an empty grid file and makes it readable only, so writing it fails while the text
    // file can still be written.
    QFile(grid).open(QIODevice::WriteOnly);
    QVERIFY(QFile::setPermissions(grid, QFileDevice::ReadOwner));

    // The grid file fails: the text file stays written, the window stays open with its text.
    ModalWindows windows;
    QString heldAfter;
    windows.expect(Answer::trigger(QStringLiteral("acExportToFile")));
    windows.expect(Answer::chooseFile(text));
    windows.expect(Answer::close([&heldAfter](QWidget* window) { heldAfter = logText(window); }));
    ShowErrorLogGrid(QStringLiteral("Rifiutato"), &table, 3);
    // The text file is written before the grid file fails and keeps the receipt line for 3.
    QCOMPARE(fileBytes(text), QByteArray("Ricevuta N.3\r\nRifiutato"));
    QCOMPARE(fileBytes(grid), QByteArray());
    // The single recorded error names the grid file that could not be written.
    QCOMPARE(answerer_.errors.size(), 1);
    QVERIFY2(answerer_.errors[0].startsWith(QStringLiteral("Impossibile scrivere il file \"%1\":").arg(grid)),
             qPrintable(answerer_.errors[0]));
    // The window keeps its text after the failure and is still there to be closed.
    QCOMPARE(heldAfter, QStringLiteral("Ricevuta N.3\r\nRifiutato"));

    // A read-only text file: nothing is written.
    QVERIFY(QFile::setPermissions(text, QFileDevice::ReadOwner));
    windows.expect(Answer::trigger(QStringLiteral("acExportToFile")));
    windows.expect(Answer::chooseFile(text));
    windows.expect(Answer::close());
    ShowErrorLog(QStringLiteral("altro"));
    // The content from before is left unchanged and a second error is recorded.
    QCOMPARE(fileBytes(text), QByteArray("Ricevuta N.3\r\nRifiutato"));
    QCOMPARE(answerer_.errors.size(), 2);
    QVERIFY(windows.unexpected().isEmpty());
}

void ErrorWindowsTest::windowsGrabbed()
{
    ModalWindows windows;
    // Saves a picture of each window under the form's class name before closing it, using sample
    // texts of the kind the server sends.
    windows.expect(Answer::close([](QWidget* window) { SaveWindowGrab(window, QStringLiteral("TErrorLogForm")); }));
    ShowErrorLog(
        QStringLiteral("Errore imprevisto alla riga n. 4:\r\nIl record ha una lunghezza errata (316)(linea n 4) "
                       "[Exception]\r\n\r\nErrore imprevisto alla riga n. 6:\r\nTipo alloggiamento non "
                       "valido. [6] [Exception]\r\n\r\n"));
    db::MemTable table;
    fillValidation(table, {{"000012-001", "Data di arrivo mancante."},
                           {"000012-002", "Comune di nascita non valido\r\nper la nazione ITALIA"},
                           {"000013-001", "Documento scaduto."}});
    windows.expect(Answer::close([](QWidget* window) { SaveWindowGrab(window, QStringLiteral("TErrorLogGridForm")); }));
    ShowErrorLogGrid(QStringLiteral("Sono stati rifiutati 3 ospiti su 5."), &table, 4711);
    QVERIFY(windows.unexpected().isEmpty());
}

int main(int argc, char** argv)
{
    // The application object has to exist before any window is created by the tests.
    TDesktopApplication app(argc, argv);
    ErrorWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorwindows.moc"
