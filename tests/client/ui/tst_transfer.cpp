/*
 * Tests the transfer dialog. It can send unsent guests to the province server over JSON-RPC, send
 * a guest file, export a file for the Questura, or fetch, fill and send the capacity (Consistenza)
 * form. init fixes the clock, installs a recording answerer, and starts a local ProvinceServer
 * whose port goes into the desktop ini. It then opens the database fixture and sets the global
 * DesktopSQLModule, OrvelClient and ScriptModule pointers before building the form; cleanup undoes
 * this in reverse. Server replies are queued before acTransferExecute is triggered, and the modal
 * windows that open during a transfer are answered by ModalWindows expectations. idle() stands in
 * for the event loop going idle, so the dialog updates which commands are enabled.
 */
#include "Dodovozor/DmScript.h"
#include "FormPage.h"
#include "GridRows.h"
#include "ModalWindows.h"
#include "ModuleFixture.h"
#include "ProvinceServer.h"
#include "TestFiles.h"
#include "WindowGrab.h"
#include "data/DMShared.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "htmlview/TFormControlObj.h"
#include "htmlview/THtmlViewer.h"
#include "rpc/HttpClient.h"
#include "rpc/JsonRpcCodec.h"
#include "sysutils/Clock.h"
#include "ui/DesktopApplication.h"
#include "ui/FErrorGridLog.h"
#include "ui/FTransfer.h"
#include "ui/UUI.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <optional>

using sysutils::DateTime;

namespace {

class RecordingAnswerer : public MessageBoxAnswerer {
public:
    // Confirmations are always answered no; information and error texts are recorded in order.
    bool askConfirmation(const QString&) override { return false; }
    void showInformation(const QString& text) override { informations << text; }
    void showError(const QString& message) override { errors << message; }
    QStringList informations;
    QStringList errors;
};

// Builds a JSON-RPC 2.0 result with id 1: the receipt, the success flag, the count inserted, the
// error text and a log dataset. The log has an identifier field and a memo "Validazione" field,
// followed by the given rows.
QByteArray sendAnswer(bool ok, int inseriti, qint64 ricevuta, const QString& errore, const QByteArray& rows = "")
{
    return QStringLiteral(R"({"jsonrpc":"2.0","id":1,"result":{"Ricevuta":%1,"SpedizioneOK":%2,"Inseriti":%3,)"
                          R"("Errore":"%4","LogData":{"\/dsfields":[{"name":"CodiceIdentificativo","type":"S",)"
                          R"("size":20},{"name":"Validazione","type":"M"}],"\/dsrows":[%5]}}})")
        .arg(ricevuta)
        .arg(ok ? "true" : "false")
        .arg(inseriti)
        .arg(errore, QString::fromUtf8(rows))
        .toUtf8();
}

// The text the error-text window shows, read as it closes.
ModalWindows::Handler readErrorText(QString& text)
{
    return Answer::close([&text](QWidget* window) {
        // Another window in its place fails the comparison that follows, by its title.
        const auto* log = window->findChild<QPlainTextEdit*>("meLog");
        // When the window has no "meLog" editor, the text becomes "window" followed by its title.
        text = log ? log->toPlainText() : QStringLiteral("window ") + window->windowTitle();
    });
}

// Stands in for the browser: the links that a click would open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // setUrlHandler calls this slot by name for each URL opened through QDesktopServices.
    void open(const QUrl& url) { urls.append(url); }
};

// The moment the event loop runs out of work, when the dialog updates its commands.
void idle()
{
    // Emits the dispatcher's aboutToBlock signal directly, without running the event loop.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
}

} // namespace

class TransferTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState_data();
    void startState();
    void keyboardOrder();
    void guestSendSucceeds();
    void guestSendRefused();
    void guestSendDropped();
    void waitForServerCancelled_data();
    void waitForServerCancelled();
    void serverTooLate_data();
    void serverTooLate();
    void abortDuringRowBuilding_data();
    void abortDuringRowBuilding();
    void guestFileOption();
    void questuraExport_data();
    void questuraExport();
    void questuraFailures_data();
    void questuraFailures();
    void pathPickers();
    void consistenzaSwitch_data();
    void consistenzaSwitch();
    void consistenzaFilledSavedRestoredAndSent();
    void consistenzaNotShown_data();
    void consistenzaNotShown();
    void consistenzaClosedWithoutSending_data();
    void consistenzaClosedWithoutSending();
    void consistenzaTouchesNoLocalFile();
    void consistenzaScriptTakesTooMuchMemory_data();
    void consistenzaScriptTakesTooMuchMemory();
    void serverTextShownAsItIs_data();
    void serverTextShownAsItIs();

private:
    void chooseConsistenza();
    void addGuests(int count);
    int unsentGuests();
    QString unstampedQuestura();
    template <typename T> T* child(const char* name) { return form_->findChild<T*>(QString::fromLatin1(name)); }
    void writeIni(const QString& features);

    std::unique_ptr<ModuleFixture> fixture_;
    std::unique_ptr<ProvinceServer> server_;
    std::unique_ptr<TOrvelClient> client_;
    std::unique_ptr<TTransferForm> form_;
    std::unique_ptr<TScriptModule> scripts_;
    RecordingAnswerer answerer_;
    QTemporaryDir dir_;
};

void TransferTest::writeIni(const QString& features)
{
    QFile ini(DesktopIniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The ini uses CRLF lines. The port is 0 when no server exists, and the features text goes
    // into the [Features] section exactly as given.
    ini.write(QStringLiteral("[Orvel]\r\nServerAddr=127.0.0.1\r\nServerPort=%1\r\n[Features]\r\n%2\r\n")
                  .arg(server_ ? server_->port() : 0)
                  .arg(features)
                  .toUtf8());
}

void TransferTest::init()
{
    // The fixed clock also names the Questura export file (see questuraExport).
    sysutils::setFixedNow(DateTime::fromDateTime(QDateTime(QDate(2014, 3, 21), QTime(15, 30, 45))));
    answerer_ = RecordingAnswerer();
    SetMessageBoxAnswerer(&answerer_);
    // The server is created before the ini is written, because the ini needs its port.
    server_ = std::make_unique<ProvinceServer>(std::make_unique<rpc::JsonRpcCodec>());
    writeIni(QString());
    fixture_ = std::make_unique<ModuleFixture>();
    // The facility code is what the capacity send carries as "Codice".
    fixture_->direct().execute("UPDATE Struttura SET Codice = 'PD123'");
    // The globals are set before the form is built, because the form uses them.
    DesktopSQLModule = &fixture_->open();
    client_ = std::make_unique<TOrvelClient>();
    OrvelClient = client_.get();
    scripts_ = std::make_unique<TScriptModule>();
    ScriptModule = scripts_.get();
    form_ = std::make_unique<TTransferForm>();
    form_->show();
}

void TransferTest::cleanup()
{
    // Teardown runs in reverse, and each global is cleared before the object it points to is
    // destroyed.
    form_.reset();
    ScriptModule = nullptr;
    scripts_.reset();
    OrvelClient = nullptr;
    client_.reset();
    DesktopSQLModule = nullptr;
    fixture_.reset();
    server_.reset();
    QFile::remove(DesktopIniPath());
    sysutils::setFixedNow(std::nullopt);
    SetMessageBoxAnswerer(nullptr);
}

void TransferTest::addGuests(int count)
{
    // Card numbers run 1..count, each with progressive 1 and the same arrival day; every guest
    // starts unsent.
    for (int card = 1; card <= count; ++card)
        fixture_->addGuest({{"NumeroScheda", card},
                            {"ProgressivoScheda", 1},
                            {"TipoAlloggiamentoID", 16},
                            {"DataArrivo", DateTime::fromDate(QDate(2014, 3, 5)).days()}});
}

int TransferTest::unsentGuests()
{
    // A guest counts as unsent while its province send stamp is null.
    return fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioProvincia IS NULL").toInt();
}

void TransferTest::startState_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("Province on") << "CONSISTENZA=1" << false;
    // Features are raw ini lines; DisableProvincia turns off the province options and preselects
    // the Questura export.
    QTest::newRow("Province off") << "DisableProvincia=1\r\nCONSISTENZA=1" << true;
}

void TransferTest::startState()
{
    QFETCH(QString, features);
    QFETCH(bool, disabled);
    writeIni(features);
    // A local shared module is installed only while the form is built, so the form reads the ini
    // just written. The old pointer comes back at once, so the local module is not left installed
    // after it is destroyed.
    TDesktopSharedModule shared;
    TDesktopSharedModule* const previous = DesktopSharedModule;
    DesktopSharedModule = &shared;
    form_ = std::make_unique<TTransferForm>();
    DesktopSharedModule = previous;
    form_->show();

    QCOMPARE(child<QRadioButton>("rbProvincia")->isChecked(), !disabled);
    QCOMPARE(child<QRadioButton>("rbQuestura")->isChecked(), disabled);
    QCOMPARE(child<QRadioButton>("rbProvincia")->isEnabled(), !disabled);
    QCOMPARE(child<QRadioButton>("rbProvinciaFile")->isEnabled(), !disabled);
    QVERIFY(child<QRadioButton>("rbQuestura")->isEnabled());
    QVERIFY(child<QRadioButton>("rbProvinciaConsistenza")->isVisible());
    QVERIFY(child<QRadioButton>("rbProvinciaConsistenza")->isEnabled());
    // Option 1 needs nothing more; option 4 needs its folder.
    QCOMPARE(child<QAction>("acTransferExecute")->isEnabled(), !disabled);
    QCOMPARE(child<QLineEdit>("edQuesturaPath")->isEnabled(), disabled);
    QVERIFY(!child<QLineEdit>("edProvinciaPath")->isEnabled());
    QVERIFY(child<QAction>("acTransferCancel")->isEnabled());
    SaveWindowGrab(form_.get(), disabled ? QStringLiteral("TTransferForm_questura") : QStringLiteral("TTransferForm"));
}

void TransferTest::keyboardOrder()
{
    QStringList order;
    QWidget* widget = child<QWidget>("rbProvincia");
    // Walks the focus chain from rbProvincia back round to itself, listing only widgets that take
    // Tab focus.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != child<QWidget>("rbProvincia"));
    QCOMPARE(order, (QStringList{"rbProvincia", "rbProvinciaFile", "edProvinciaPath", "rbQuestura", "edQuesturaPath",
                                 "btTransferExecute", "btTransferCancel", "rbProvinciaConsistenza"}));
}

void TransferTest::guestSendSucceeds()
{
    addGuests(25);
    // The reply reports all 25 guests as inserted.
    server_->replyBody(sendAnswer(true, 25, 9, QString()));
    // Records the bar each time window messages are handled while the send runs.
    QList<int> handledAt;
    auto* bar = child<QProgressBar>("ProgressBar1");
    // Each run re-arms itself with a zero-delay timer until the bar reaches 25, so every event
    // pass during the send records the bar once.
    std::function<void()> record = [&] {
        handledAt << bar->value();
        if (bar->value() < 25)
            QTimer::singleShot(0, form_.get(), record);
    };
    QTimer::singleShot(0, form_.get(), record);
    child<QAction>("acTransferExecute")->trigger();

    // Steps 10 and 20, then the wait for the server, which handles messages of its own.
    QVERIFY2(handledAt.size() >= 3, qPrintable(QString::number(handledAt.size())));
    QCOMPARE(handledAt.mid(0, 3), (QList<int>{10, 20, 25}));
    QCOMPARE(answerer_.informations,
             QStringList{QStringLiteral("L'elaborazione dei dati è andata a buon fine.\r\n(25 ospiti elaborati)")});
    // After a successful send the dialog is accepted and hidden, every guest is stamped, the bar
    // is back at 0, and the progress callbacks are detached.
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QVERIFY(form_->isHidden());
    QCOMPARE(unsentGuests(), 0);
    QCOMPARE(bar->value(), 0);
    QVERIFY(!DesktopSQLModule->OnProgress && !DesktopSQLModule->OnMaxProgress);
}

void TransferTest::guestSendRefused()
{
    addGuests(2);
    // The receipt is too large for 32 bits and must appear whole in the log text.
    server_->replyBody(sendAnswer(false, 0, 4294967301LL, QStringLiteral("Dati non validi"),
                                  R"({"CodiceIdentificativo":"000001-001","Validazione":"Data di arrivo mancante."})"));
    ModalWindows windows;
    QString shown;
    QStringList rows;
    windows.expect(Answer::close([&](QWidget* window) {
        // The refusal opens the error-log grid window; its text and its grid rows are read before
        // it closes.
        QVERIFY(qobject_cast<TErrorLogGridForm*>(window));
        shown = static_cast<TErrorLogGridForm*>(window)->LogText();
        rows = shownGrid(*window->findChild<widgets::DataGrid*>("cxGrid1"));
    }));
    child<QAction>("acTransferExecute")->trigger();
    QCOMPARE(shown, QStringLiteral("Ricevuta N.4294967301\r\nDati non validi"));
    // The grid titles the "Validazione" field as "Errore".
    QCOMPARE(rows, (QStringList{"CodiceIdentificativo|Errore", "000001-001|Data di arrivo mancante."}));
    QVERIFY(answerer_.informations.isEmpty());
    // The guests went out: they are stamped, and the dialog closes.
    QCOMPARE(unsentGuests(), 0);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
}

void TransferTest::guestSendDropped()
{
    addGuests(2);
    // The server closes the connection without any answer.
    server_->replyDrop();
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();
    QCOMPARE(shown, QStringLiteral("Error: Connection problems, no response received."));
    QVERIFY(form_->isVisible());
    // A dropped send stamps nobody and leaves the dialog open.
    QCOMPARE(unsentGuests(), 2);
    QVERIFY(answerer_.informations.isEmpty());

    // Nothing of the failed send stays in the way of the next one.
    server_->replyBody(sendAnswer(true, 2, 10, QString()));
    child<QAction>("acTransferExecute")->trigger();
    // Exactly one new exchange: the second trigger makes a single call.
    QCOMPARE(server_->exchanges().size(), 2);
    QCOMPARE(unsentGuests(), 0);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QVERIFY(windows.unexpected().isEmpty());
}

void TransferTest::waitForServerCancelled_data()
{
    QTest::addColumn<bool>("consistenza");
    QTest::newRow("guest send") << false;
    QTest::newRow("capacity form template") << true;
}

// A server that takes the request and never answers: a click on "A&nnulla" ends the wait, while
// clicks elsewhere in the dialog are dropped. Nothing is stamped and the dialog stays open.
void TransferTest::waitForServerCancelled()
{
    QFETCH(bool, consistenza);
    addGuests(3);
    if (consistenza)
        chooseConsistenza();
    bool waiting = false;
    // This runs while the client waits for the answer. It records IsWaiting, clicks Execute and
    // Questura (both must be ignored), then Cancel. The empty Answer sends nothing back.
    server_->reply([&](const ProvinceServer::Exchange&) {
        waiting = OrvelClient->IsWaiting();
        QTest::mouseClick(child<QPushButton>("btTransferExecute"), Qt::LeftButton);
        QTest::mouseClick(child<QRadioButton>("rbQuestura"), Qt::LeftButton);
        SaveWindowGrab(form_.get(), QStringLiteral("TTransferForm_waiting"));
        QTest::mouseClick(child<QPushButton>("btTransferCancel"), Qt::LeftButton);
        return ProvinceServer::Answer{};
    });
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();

    QVERIFY(waiting);
    QCOMPARE(shown, QStringLiteral("L'attesa della risposta del server è stata annullata: l'operazione non è stata "
                                   "completata."));
    QVERIFY(windows.unexpected().isEmpty());
    QCOMPARE(server_->exchanges().size(), 1);
    QCOMPARE(unsentGuests(), 3);
    QVERIFY(form_->isVisible());
    // The Questura click made during the wait had no effect.
    QVERIFY(!child<QRadioButton>("rbQuestura")->isChecked());
    QVERIFY(!OrvelClient->IsWaiting());

    // Idle again: "A&nnulla" closes the dialog.
    QTest::mouseClick(child<QPushButton>("btTransferCancel"), Qt::LeftButton);
    QCOMPARE(form_->result(), int(QDialog::Rejected));
}

void TransferTest::serverTooLate_data()
{
    QTest::addColumn<QByteArray>("answer"); // the first bytes, then nothing more
    QTest::newRow("no answer") << QByteArray();
    // Content-Length promises 500 bytes, but far fewer ever arrive.
    QTest::newRow("half an answer") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{\"jsonrpc\":");
}

void TransferTest::serverTooLate()
{
    QFETCH(QByteArray, answer);
    addGuests(3);
    // Tightens the HTTP client's limits so the stalled answer ends the wait quickly.
    OrvelClient->Http().setLimits({std::chrono::seconds(10), std::chrono::milliseconds(100), 1 << 20});
    server_->reply([&](const ProvinceServer::Exchange&) { return ProvinceServer::Answer{answer}; });
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();

    // Both a silent server and a half answer give the same timeout message, and nothing is
    // stamped.
    QCOMPARE(shown, QStringLiteral("Il server non ha completato la risposta entro 1 secondo: l'attesa è stata "
                                   "interrotta e l'operazione non è stata completata. Riprovare più tardi."));
    QCOMPARE(unsentGuests(), 3);
    QVERIFY(form_->isVisible());
    QVERIFY(windows.unexpected().isEmpty());
}

void TransferTest::abortDuringRowBuilding_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("A&nnulla") << false;
    QTest::newRow("close box") << true;
}

void TransferTest::abortDuringRowBuilding()
{
    QFETCH(bool, closeBox);
    addGuests(25);
    int clickedAt = -1;
    // At the first handling of messages: stop, and try a second start meanwhile.
    QTimer::singleShot(0, form_.get(), [&] {
        // The first event pass comes when the bar reaches 10. Execute is clicked during the run
        // and must be ignored; then the run is stopped by either way of cancelling.
        clickedAt = child<QProgressBar>("ProgressBar1")->value();
        SaveWindowGrab(form_.get(), QStringLiteral("TTransferForm_sending"));
        child<QPushButton>("btTransferExecute")->click();
        if (closeBox)
            form_->close();
        else
            child<QPushButton>("btTransferCancel")->click();
    });
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();

    QCOMPARE(clickedAt, 10);
    // Both ways of stopping report "Operation aborted", with no exchange, no stamp and the bar
    // reset.
    QCOMPARE(shown, QStringLiteral("Operation aborted"));
    QVERIFY(form_->isVisible());
    // The chosen option is unchanged.
    QVERIFY(child<QRadioButton>("rbProvincia")->isChecked());
    QCOMPARE(server_->exchanges().size(), 0);
    QCOMPARE(unsentGuests(), 25);
    QCOMPARE(child<QProgressBar>("ProgressBar1")->value(), 0);
    QVERIFY(windows.unexpected().isEmpty());

    // Idle again: "A&nnulla" now closes the dialog.
    child<QPushButton>("btTransferCancel")->click();
    QCOMPARE(form_->result(), int(QDialog::Rejected));
    QVERIFY(form_->isHidden());
}

void TransferTest::guestFileOption()
{
    child<QRadioButton>("rbProvinciaFile")->setChecked(true);
    idle();
    auto* path = child<QLineEdit>("edProvinciaPath");
    QVERIFY(path->isEnabled());
    // With an empty path, Execute stays disabled.
    QVERIFY(!child<QAction>("acTransferExecute")->isEnabled());
    QTest::keyClicks(path, " ");
    idle();
    // A single space is enough to enable Execute, and the path comes back exactly as typed, blank
    // included.
    QVERIFY(child<QAction>("acTransferExecute")->isEnabled());
    QCOMPARE(form_->GetProvinciaPath(), QStringLiteral(" "));

    // A file that fails its checks is not sent; the dialog stays open on the same path.
    QFile file(dir_.filePath("ospiti.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A single short line makes the file fail its check at row 1 before anything is sent.
    file.write("riga troppo corta\r\n");
    file.close();
    path->setText(file.fileName());
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();
    QVERIFY2(shown.startsWith(QStringLiteral("Errore imprevisto alla riga n. 1:\n")), qPrintable(shown));
    QCOMPARE(server_->exchanges().size(), 0);
    QVERIFY(form_->isVisible());
    QCOMPARE(path->text(), file.fileName());
}

void TransferTest::questuraExport_data()
{
    QTest::addColumn<QString>("folderEnd");
    QTest::addColumn<int>("guests");
    // A folder with or without a trailing separator gives the same file name; with no unsent guest
    // the export still succeeds and reports 0.
    QTest::newRow("folder without separator") << "" << 2;
    QTest::newRow("folder with separator") << "/" << 2;
    QTest::newRow("no unsent guest") << "" << 0;
}

void TransferTest::questuraExport()
{
    QFETCH(QString, folderEnd);
    QFETCH(int, guests);
    addGuests(guests);
    child<QRadioButton>("rbQuestura")->setChecked(true);
    idle();
    QVERIFY(!child<QAction>("acTransferExecute")->isEnabled());
    child<QLineEdit>("edQuesturaPath")->setText(dir_.path() + folderEnd);
    idle();
    // The file is named from the fixed clock's date and time, as year, month, day, an underscore,
    // then hours, minutes, seconds.
    const QString expected = dir_.filePath(QStringLiteral("20140321_153045.txt"));
    QCOMPARE(form_->GetQuesturaFileName(), expected);
    // dir_ lasts across tests, so an earlier file is removed; the existence check then shows that
    // this run wrote it.
    QFile::remove(expected);

    child<QAction>("acTransferExecute")->trigger();
    QVERIFY(QFile::exists(expected));
    QCOMPARE(answerer_.informations,
             QStringList{QStringLiteral("L'elaborazione dei dati è andata a buon fine.\r\n(%1 ospiti elaborati)\r\n\r\n"
                                        "!!! ATTENZIONE !!!\r\nRicorda di inviare il file appena esportato al sito "
                                        "\"Alloggiati Web\" della Questura!")
                             .arg(guests)});
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    // An export stamps every guest with its Questura timestamp.
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioQuestura IS NULL").toInt(), 0);
}

void TransferTest::questuraFailures_data()
{
    QTest::addColumn<QString>("folder"); // %1: a folder that exists
    QTest::addColumn<QString>("message");
    // "%1" becomes the temporary folder. A '|' in the path is refused, and a missing subfolder
    // cannot be written.
    QTest::newRow("invalid characters") << "%1/a|b"
                                        << "Invalid characters in path";
    QTest::newRow("missing folder") << "%1/manca"
                                    << "Impossibile scrivere il file \"%1/manca/20140321_153045.txt\":";
}

void TransferTest::questuraFailures()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    addGuests(1);
    child<QRadioButton>("rbQuestura")->setChecked(true);
    idle();
    child<QLineEdit>("edQuesturaPath")->setText(folder.arg(dir_.path()));
    idle();
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();
    // Only the start of the message is compared, because the system's reason follows the colon.
    QVERIFY2(shown.startsWith(QString(message).replace("%1", dir_.path())), qPrintable(shown));
    QVERIFY(form_->isVisible());
    QCOMPARE(child<QLineEdit>("edQuesturaPath")->text(), folder.arg(dir_.path()));
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioQuestura IS NULL").toInt(), 1);
}

void TransferTest::pathPickers()
{
    QFile file(dir_.filePath("ospiti.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ModalWindows windows;

    // A click into an empty edit opens its picker.
    child<QRadioButton>("rbQuestura")->setChecked(true);
    idle();
    // The click into the empty edit opens a file dialog, which is answered with this path.
    windows.expect(Answer::chooseFile(dir_.path()));
    QTest::mouseClick(child<QLineEdit>("edQuesturaPath"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("edQuesturaPath")->text(), dir_.path());

    child<QRadioButton>("rbProvinciaFile")->setChecked(true);
    idle();
    windows.expect(Answer::chooseFile(file.fileName()));
    QTest::mouseClick(child<QLineEdit>("edProvinciaPath"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("edProvinciaPath")->text(), file.fileName());

    // A click into an edit holding a path only places the caret.
    QTest::mouseClick(child<QLineEdit>("edProvinciaPath"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(windows.allHandled());
    QVERIFY(windows.unexpected().isEmpty());
}

void TransferTest::consistenzaSwitch_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<bool>("shown");
    // Any whole number other than 0, hex included, turns the option on; 0, a word, or a missing
    // key leave it hidden.
    QTest::newRow("1") << "CONSISTENZA=1" << true;
    QTest::newRow("any other whole number") << "CONSISTENZA=0x10" << true;
    QTest::newRow("0") << "CONSISTENZA=0" << false;
    QTest::newRow("a word") << "CONSISTENZA=true" << false;
    QTest::newRow("no key") << "" << false;
}

void TransferTest::consistenzaSwitch()
{
    QFETCH(QString, features);
    QFETCH(bool, shown);
    writeIni(features);
    // The form is rebuilt after the ini is written, because the switch is read when the form is
    // built.
    form_ = std::make_unique<TTransferForm>();
    form_->show();
    QCOMPARE(child<QRadioButton>("rbProvinciaConsistenza")->isVisible(), shown);
}

// The option chosen in a dialog opened with the switch on.
void TransferTest::chooseConsistenza()
{
    // Rebuilds the form with the switch on, chooses the option, and checks that Execute is
    // enabled.
    writeIni(QStringLiteral("CONSISTENZA=1"));
    form_ = std::make_unique<TTransferForm>();
    form_->show();
    child<QRadioButton>("rbProvinciaConsistenza")->setChecked(true);
    idle();
    QVERIFY(child<QAction>("acTransferExecute")->isEnabled());
}

void TransferTest::consistenzaFilledSavedRestoredAndSent()
{
    chooseConsistenza();
    // Two replies are queued: the template for the fetch, then an empty value for the send.
    server_->replyValue(rpc::Value(readFixture(QStringLiteral("consistenza.tpl"))));
    server_->replyValue(rpc::Value());
    const QString dataFile = dir_.filePath(QStringLiteral("consistenza.ohd"));
    ModalWindows windows;
    QString caption;
    windows.expect([&](QWidget* window) {
        caption = window->windowTitle();
        SaveWindowGrab(window, QStringLiteral("Consistenza"));
        auto& viewer = *window->findChild<htmlview::THtmlViewer*>(QStringLiteral("HtmlViewer1"));
        // Finds a form control in the HTML viewer by its id.
        auto control = [&viewer](const char* id) {
            return dynamic_cast<htmlview::TFormControlObj*>(
                viewer.SectionList().IDNameList.Find(QString::fromLatin1(id)));
        };
        // The receptionist fills the form in.
        QTest::keyClicks(control("Telefono")->TheControl(), QStringLiteral("049 8765432"));
        QTest::mouseClick(control("Stelle4")->TheControl(), Qt::LeftButton);
        QTest::mouseClick(control("Piscina")->TheControl(), Qt::LeftButton);
        qobject_cast<QComboBox*>(control("Tipologia")->TheControl())->setCurrentIndex(2);
        qobject_cast<QListWidget*>(control("Lingue")->TheControl())->item(2)->setSelected(true);
        control("ApertoDal")->SetData(0, QStringLiteral("2014-03-20"));
        QWidget* note = control("Note")->TheControl();
        QTest::keyClicks(note, QStringLiteral("Aperta tutto l'anno."));
        QTest::keyClick(note, Qt::Key_Return);
        QTest::keyClicks(note, QStringLiteral("Chiusa a Natale: pi"));
        // "ù" is sent as text in a key event with an unknown key code; it has to reach the note
        // and be escaped on the wire.
        QTest::sendKeyEvent(QTest::Click, note, Qt::Key_unknown, QStringLiteral("ù"), Qt::NoModifier);
        QTest::keyClicks(note, QStringLiteral(" posti d'estate."));
        SaveWindowGrab(window, QStringLiteral("Consistenza_compilata"));

        // Saved, spoilt, and loaded back.
        windows.expect(Answer::chooseFile(dataFile));
        window->findChild<QAction*>(QStringLiteral("dxBarButton2"))->trigger();
        control("Telefono")->SetData(0, QString());
        control("Note")->SetData(0, QString());
        qobject_cast<QComboBox*>(control("Tipologia")->TheControl())->setCurrentIndex(0);
        windows.expect(Answer::chooseFile(dataFile));
        window->findChild<QAction*>(QStringLiteral("dxBarButton1"))->trigger();
        // The form window comes back once the file dialogs are gone.
        windows.expect(Answer::trigger(QStringLiteral("dxBarButton5")));
    });
    child<QAction>("acTransferExecute")->trigger();

    QVERIFY(windows.allHandled());
    QVERIFY2(windows.unexpected().isEmpty(), qPrintable(windows.unexpected().join(u' ')));
    QCOMPARE(caption, QStringLiteral("Consistenza"));
    QCOMPARE(server_->exchanges().size(), 2);
    const rpc::Request& fetch = server_->exchanges()[0].call;
    const rpc::Request& send = server_->exchanges()[1].call;
    QCOMPARE(fetch.method, QStringLiteral("GuestGetTemplConsis"));
    QCOMPARE(send.method, QStringLiteral("GuestSendConsistenza"));
    QCOMPARE(send.params.value("Codice").toString(), QStringLiteral("PD123"));
    // Values go as key=value lines ending in CRLF. A multiple choice repeats its key ("Lingue"
    // twice), and the note keeps its own line break inside the value.
    const QString values = QStringLiteral(
        "CodStruttura=PD123\r\nAnno=2014\r\nTipologia=RTA\r\nStelle=4\r\nApertoDal=2014-03-20\r\n"
        "ApertoAl=2014-11-02\r\nResponsabile=Maria Rossi\r\nTelefono=049 8765432\r\n"
        "Camere1=0\r\nLetti1=0\r\nCamere2=0\r\nLetti2=0\r\nCamere3=0\r\nLetti3=0\r\nCamere4=0\r\nLetti4=0\r\n"
        "Camere5=0\r\nLetti5=0\r\nParcheggio=checked\r\nPiscina=checked\r\nWifi=S\r\nLingue=EN\r\nLingue=FR\r\n"
        "Note=Aperta tutto l'anno.\r\nChiusa a Natale: più posti d'estate.\r\n");
    QCOMPARE(send.params.value("Values").toString(), values);
    // As written on the wire: escaped, the value's own line break included.
    const QByteArray wire = "Chiusa a Natale: pi\\u00f9 posti d'estate.\\r\\n\"";
    QVERIFY(server_->exchanges()[1].body.contains(wire));
    QFile saved(dataFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file holds exactly the values sent, as Latin-1 bytes.
    QCOMPARE(saved.readAll(), values.toLatin1());
    QCOMPARE(answerer_.informations, QStringList{QStringLiteral("L'elaborazione dei dati è andata a buon fine.")});
    QCOMPARE(form_->result(), int(QDialog::Accepted));
}

void TransferTest::consistenzaNotShown_data()
{
    QTest::addColumn<QString>("fault"); // the server's, or none
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    // A server exception is shown as its own text; a page script with no DesktopLoad fails with
    // "Unknown procedure".
    QTest::newRow("wrong password") << "Password errata"
                                    << ""
                                    << "Password errata";
    QTest::newRow("page script without DesktopLoad")
        << ""
        << "<% begin %><p>Modulo</p><script>procedure Carica; begin end;</script><% end. %>"
        << "Unknown procedure";
}

// The failure shows in the error-text window before any form window; the dialog stays open.
void TransferTest::consistenzaNotShown()
{
    QFETCH(QString, fault);
    QFETCH(QString, page);
    QFETCH(QString, message);
    chooseConsistenza();
    // Only one reply is queued; the failure must come before any send is attempted.
    server_->replyValue(fault.isEmpty() ? rpc::Value(page) : rpc::Value::exception(fault));
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();
    QCOMPARE(shown, message);
    QVERIFY(windows.unexpected().isEmpty());
    QCOMPARE(server_->exchanges().size(), 1);
    QVERIFY(form_->isVisible());
    QVERIFY(child<QRadioButton>("rbProvinciaConsistenza")->isChecked());
    QVERIFY(answerer_.informations.isEmpty());
}

void TransferTest::consistenzaClosedWithoutSending_data()
{
    QTest::addColumn<QString>("first"); // what the receptionist does before the close box
    QTest::newRow("close box") << "";
    QTest::newRow("after a failed send") << "send";
    QTest::newRow("after Esc in a field") << "Esc";
}

// Only the close box ends the form window without sending; the transfer dialog then closes.
void TransferTest::consistenzaClosedWithoutSending()
{
    QFETCH(QString, first);
    chooseConsistenza();
    server_->replyValue(rpc::Value(readFixture(QStringLiteral("consistenza.tpl"))));
    server_->replyValue(rpc::Value::exception(QStringLiteral("Servizio non disponibile")));
    ModalWindows windows;
    bool openAfterwards = false;
    QString phoneAfterwards;
    windows.expect([&](QWidget* window) {
        // Finds the phone field's QLineEdit through the viewer's id list.
        auto* phone =
            qobject_cast<QLineEdit*>(dynamic_cast<htmlview::TFormControlObj*>(
                                         window->findChild<htmlview::THtmlViewer*>(QStringLiteral("HtmlViewer1"))
                                             ->SectionList()
                                             .IDNameList.Find(QStringLiteral("Telefono")))
                                         ->TheControl());
        QTest::mouseClick(phone, Qt::LeftButton);
        QTest::keyClicks(phone, QStringLiteral("049 8765432"));
        if (first == "send")
            window->findChild<QAction*>(QStringLiteral("dxBarButton5"))->trigger();
        else if (first == "Esc")
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape); // as the window system delivers it
        openAfterwards = window->isVisible();
        phoneAfterwards = phone->text();
        window->close();
    });
    child<QAction>("acTransferExecute")->trigger();
    QVERIFY(windows.unexpected().isEmpty());
    // Until the close box, the window stays with what was typed.
    QVERIFY(openAfterwards);
    QCOMPARE(phoneAfterwards, QStringLiteral("049 8765432"));
    // Only the failed send adds an error; closing the window sends nothing.
    QCOMPARE(answerer_.errors, first == "send" ? QStringList{"Servizio non disponibile"} : QStringList());
    QVERIFY(answerer_.informations.isEmpty());
    QCOMPARE(form_->result(), int(QDialog::Accepted));
}

// A template from the server that reads the system's accounts into the form, and writes into a
// temporary folder and over the program's ini files: every file access fails with a clear error,
// the form goes out without the accounts, and no file changes.
void TransferTest::consistenzaTouchesNoLocalFile()
{
    chooseConsistenza();
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString dbIni = programDir + QStringLiteral("/DB.ini");
    // A DB.ini in the program folder gives the template a second file to try to overwrite; both
    // files are hashed before the run.
    writeFile(dbIni, "[Database]\r\nName=OrvelDesktop.mdb\r\n");
    const QByteArray iniBefore = fileHash(DesktopIniPath());
    const QByteArray dbIniBefore = fileHash(dbIni);
    QString page = readFixture(QStringLiteral("hostile_files.tpl"));
    // The template's placeholders become the temporary folder and the program folder.
    page.replace(QStringLiteral("@TEMP@"), dir_.path()).replace(QStringLiteral("@PROGRAM@"), programDir);
    server_->replyValue(rpc::Value(page));
    server_->replyValue(rpc::Value());
    ModalWindows windows;
    // The form window is answered by sending right away, so whatever the script put into the form
    // goes out.
    windows.expect(Answer::trigger(QStringLiteral("dxBarButton5")));
    child<QAction>("acTransferExecute")->trigger();

    QVERIFY(windows.unexpected().isEmpty());
    QCOMPARE(server_->exchanges().size(), 2);
    const QString values = server_->exchanges()[1].call.params.value("Values").toString();
    // The refusal text that each blocked path must produce in the sent values.
    const auto refused = [](const QString& path) {
        return QStringLiteral("Gli script ricevuti dal server non possono accedere ai file locali: accesso a \"%1\" "
                              "negato.")
            .arg(path);
    };
    const QString passwd = QStringLiteral("/etc/passwd");
    QVERIFY2(!values.contains(QStringLiteral("root:")), qPrintable(values));
    // Each path the template tries, whether for reading or writing, shows up as a refusal inside
    // the values sent.
    for (const QString& path : {passwd, dir_.filePath(QStringLiteral("pagina.txt")), DesktopIniPath(), dbIni})
        QVERIFY2(values.contains(refused(path)), qPrintable(path + u'\n' + values));
    // The page script's own attempt, put into the form by the script itself.
    QVERIFY2(values.contains(QStringLiteral("Pagina=") + refused(passwd)), qPrintable(values));
    // No file was created, and both ini files hash the same as before.
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("pagina.txt"))));
    QCOMPARE(fileHash(DesktopIniPath()), iniBefore);
    QCOMPARE(fileHash(dbIni), dbIniBefore);
    QFile::remove(dbIni);
}

void TransferTest::consistenzaScriptTakesTooMuchMemory_data()
{
    QTest::addColumn<QString>("fixture");
    const QDir folder(fixturePath(QStringLiteral("memory")));
    // One data row for each .tpl file in the fixtures' memory folder.
    for (const QString& name : folder.entryList({QStringLiteral("*.tpl")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << QStringLiteral("memory/") + name;
}

// A template whose script grows without end, by each way a script can take memory, stops at
// the budget: the error window says why, nothing is sent, and the next form comes up as usual.
void TransferTest::consistenzaScriptTakesTooMuchMemory()
{
    QFETCH(QString, fixture);
    // 16 << 20 bytes is 16 MB, the figure the message names.
    const size_t limit = size_t(16) << 20;
    chooseConsistenza();
    scripts_->SetRunMemoryLimit(limit);
    server_->replyValue(rpc::Value(readFixture(fixture)));
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();

    QCOMPARE(shown, QStringLiteral("Lo script è stato interrotto: ha occupato più di 16 MB di memoria."));
    // The measured peak must never go past the budget.
    QVERIFY2(scripts_->RunMemoryPeak() <= int64_t(limit), qPrintable(QString::number(scripts_->RunMemoryPeak())));
    QVERIFY(windows.unexpected().isEmpty());
    QCOMPARE(server_->exchanges().size(), 1);
    QVERIFY(form_->isVisible());
    QVERIFY(answerer_.informations.isEmpty());

    // The next template loads and shows its form as usual after a stopped script.
    server_->replyValue(rpc::Value(readFixture(QStringLiteral("consistenza.tpl"))));
    QString caption;
    windows.expect(Answer::close([&caption](QWidget* window) { caption = window->windowTitle(); }));
    child<QAction>("acTransferExecute")->trigger();
    QCOMPARE(caption, QStringLiteral("Consistenza"));
    QVERIFY(windows.unexpected().isEmpty());
}

void TransferTest::serverTextShownAsItIs_data()
{
    QTest::addColumn<bool>("fromScript");
    QTest::newRow("failure of the send") << false;
    QTest::newRow("message of the page script") << true;
}

// Text from the server with a heading, a picture of a local file and a link reaches the message
// box as it is: no markup, no picture loaded, nothing opened by a click.
void TransferTest::serverTextShownAsItIs()
{
    QFETCH(bool, fromScript);
    // With no answerer installed, real message boxes show, so their QMessageBox label can be
    // inspected.
    SetMessageBoxAnswerer(nullptr);
    chooseConsistenza();
    const QString picture = dir_.filePath(QStringLiteral("grande.png"));
    // A 400 × 400 image on disk, so a loaded picture would make the label visibly taller.
    QImage(400, 400, QImage::Format_RGB32).save(picture);
    const QString text = QStringLiteral("<h1>Servizio sospeso</h1><img src=\"%1\"><a href=\"http://example.com/x\">"
                                        "dettagli</a>")
                             .arg(picture);
    // In the script case, DesktopLoad shows the text with ShowMessage; otherwise the script body
    // is empty.
    const QString script = fromScript ? QStringLiteral("ShowMessage('%1');").arg(text) : QString();
    server_->replyValue(rpc::Value(QStringLiteral("<% begin %><form><input type=\"text\" name=\"a\"></form><script>"
                                                  "procedure DesktopLoad; begin %1 end;</script><% end. %>")
                                       .arg(script)));
    // The second reply turns the send into a failure carrying the same text.
    server_->replyValue(rpc::Value::exception(text));
    UrlRecorder opened;
    // Links opened through QDesktopServices go to the recorder instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");

    ModalWindows windows;
    struct Shown {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        int height = 0;
    };
    std::optional<Shown> shown;
    // Read, clicked across and closed, so that a failure leaves no window open.
    const auto readBox = [&](QWidget* window) {
        if (auto* label = window->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown = Shown{label->text(), label->textFormat(), label->sizeHint().height()};
            // Clicks every 8 pixels across the label's middle, so any link in it would be
            // activated.
            for (int x = 2; x < label->width(); x += 8)
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, label->height() / 2));
        }
        SaveWindowGrab(window, fromScript ? QStringLiteral("ShowMessage_html") : QStringLiteral("ErrorBox_html"));
        window->close();
    };
    // In the script case the message box comes first and the form window after it. In the send
    // case the form window comes first; sending from it brings up the failure box, which then gets
    // read.
    if (fromScript) {
        windows.expect(readBox);
        windows.expect([](QWidget* window) { window->close(); });
    } else {
        windows.expect([&](QWidget* window) {
            windows.expect(readBox);
            window->findChild<QAction*>(QStringLiteral("dxBarButton5"))->trigger();
            window->close();
        });
    }
    child<QAction>("acTransferExecute")->trigger();
    // The handler is removed before any check can fail, so it never outlives this test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    QVERIFY(windows.allHandled());
    QVERIFY(shown);
    QCOMPARE(shown->text, text);
    // The label's text format must be plain text, so the heading, the picture and the link stay as
    // literal characters.
    QCOMPARE(shown->format, Qt::PlainText);
    // A picture of 400 pixels would make the text that tall.
    QVERIFY2(shown->height < 100, qPrintable(QString::number(shown->height)));
    QVERIFY(opened.urls.isEmpty());
}

int main(int argc, char** argv)
{
    TDesktopApplication app(argc, argv);
    TransferTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_transfer.moc"
