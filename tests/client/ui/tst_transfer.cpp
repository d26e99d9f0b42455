#include "GridRows.h"
#include "ModalWindows.h"
#include "ModuleFixture.h"
#include "ProvinceServer.h"
#include "WindowGrab.h"
#include "data/DMShared.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "rpc/JsonRpcCodec.h"
#include "sysutils/Clock.h"
#include "ui/DesktopApplication.h"
#include "ui/FErrorGridLog.h"
#include "ui/FTransfer.h"
#include "ui/UUI.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using sysutils::DateTime;

namespace {

class RecordingAnswerer : public MessageBoxAnswerer {
public:
    bool askConfirmation(const QString&) override { return false; }
    void showInformation(const QString& text) override { informations << text; }
    void showError(const QString& message) override { errors << message; }
    QStringList informations;
    QStringList errors;
};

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
    return Answer::close(
        [&text](QWidget* window) { text = window->findChild<QPlainTextEdit*>("meLog")->toPlainText(); });
}

// The moment the event loop runs out of work, when the dialog updates its commands.
void idle()
{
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
    void abortDuringRowBuilding_data();
    void abortDuringRowBuilding();
    void guestFileOption();
    void questuraExport_data();
    void questuraExport();
    void questuraFailures_data();
    void questuraFailures();
    void pathPickers();

private:
    void addGuests(int count);
    int unsentGuests();
    QString unstampedQuestura();
    template <typename T> T* child(const char* name) { return form_->findChild<T*>(QString::fromLatin1(name)); }
    void writeIni(const QString& features);

    std::unique_ptr<ModuleFixture> fixture_;
    std::unique_ptr<ProvinceServer> server_;
    std::unique_ptr<TOrvelClient> client_;
    std::unique_ptr<TTransferForm> form_;
    RecordingAnswerer answerer_;
    QTemporaryDir dir_;
};

void TransferTest::writeIni(const QString& features)
{
    QFile ini(DesktopIniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Orvel]\r\nServerAddr=127.0.0.1\r\nServerPort=%1\r\n[Features]\r\n%2\r\n")
                  .arg(server_ ? server_->port() : 0)
                  .arg(features)
                  .toUtf8());
}

void TransferTest::init()
{
    sysutils::setFixedNow(DateTime::fromDateTime(QDateTime(QDate(2014, 3, 21), QTime(15, 30, 45))));
    answerer_ = RecordingAnswerer();
    SetMessageBoxAnswerer(&answerer_);
    server_ = std::make_unique<ProvinceServer>(std::make_unique<rpc::JsonRpcCodec>());
    writeIni(QString());
    fixture_ = std::make_unique<ModuleFixture>();
    fixture_->direct().execute("UPDATE Struttura SET Codice = 'PD123'");
    DesktopSQLModule = &fixture_->open();
    client_ = std::make_unique<TOrvelClient>();
    OrvelClient = client_.get();
    form_ = std::make_unique<TTransferForm>();
    form_->show();
}

void TransferTest::cleanup()
{
    form_.reset();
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
    for (int card = 1; card <= count; ++card)
        fixture_->addGuest({{"NumeroScheda", card},
                            {"ProgressivoScheda", 1},
                            {"TipoAlloggiamentoID", 16},
                            {"DataArrivo", DateTime::fromDate(QDate(2014, 3, 5)).days()}});
}

int TransferTest::unsentGuests()
{
    return fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioProvincia IS NULL").toInt();
}

void TransferTest::startState_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("Province on") << "CONSISTENZA=1" << false;
    QTest::newRow("Province off") << "DisableProvincia=1\r\nCONSISTENZA=1" << true;
}

void TransferTest::startState()
{
    QFETCH(QString, features);
    QFETCH(bool, disabled);
    writeIni(features);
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
    // Not before the capacity form exists.
    QVERIFY(child<QRadioButton>("rbProvinciaConsistenza")->isHidden());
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
    server_->replyBody(sendAnswer(true, 25, 9, QString()));
    // Records the bar each time window messages are handled while the send runs.
    QList<int> handledAt;
    auto* bar = child<QProgressBar>("ProgressBar1");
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
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QVERIFY(form_->isHidden());
    QCOMPARE(unsentGuests(), 0);
    QCOMPARE(bar->value(), 0);
    QVERIFY(!DesktopSQLModule->OnProgress && !DesktopSQLModule->OnMaxProgress);
}

void TransferTest::guestSendRefused()
{
    addGuests(2);
    server_->replyBody(sendAnswer(false, 0, 4294967301LL, QStringLiteral("Dati non validi"),
                                  R"({"CodiceIdentificativo":"000001-001","Validazione":"Data di arrivo mancante."})"));
    ModalWindows windows;
    QString shown;
    QStringList rows;
    windows.expect(Answer::close([&](QWidget* window) {
        QVERIFY(qobject_cast<TErrorLogGridForm*>(window));
        shown = static_cast<TErrorLogGridForm*>(window)->LogText();
        rows = shownGrid(*window->findChild<widgets::DataGrid*>("cxGrid1"));
    }));
    child<QAction>("acTransferExecute")->trigger();
    QCOMPARE(shown, QStringLiteral("Ricevuta N.4294967301\r\nDati non validi"));
    QCOMPARE(rows, (QStringList{"CodiceIdentificativo|Errore", "000001-001|Data di arrivo mancante."}));
    QVERIFY(answerer_.informations.isEmpty());
    // The guests went out: they are stamped, and the dialog closes.
    QCOMPARE(unsentGuests(), 0);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
}

void TransferTest::guestSendDropped()
{
    addGuests(2);
    server_->replyDrop();
    ModalWindows windows;
    QString shown;
    windows.expect(readErrorText(shown));
    child<QAction>("acTransferExecute")->trigger();
    QCOMPARE(shown, QStringLiteral("Error: Connection problems, no response received."));
    QVERIFY(form_->isVisible());
    QCOMPARE(unsentGuests(), 2);
    QVERIFY(answerer_.informations.isEmpty());

    // Nothing of the failed send stays in the way of the next one.
    server_->replyBody(sendAnswer(true, 2, 10, QString()));
    child<QAction>("acTransferExecute")->trigger();
    QCOMPARE(server_->exchanges().size(), 2);
    QCOMPARE(unsentGuests(), 0);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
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
    QCOMPARE(shown, QStringLiteral("Operation aborted"));
    QVERIFY(form_->isVisible());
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
    QVERIFY(!child<QAction>("acTransferExecute")->isEnabled());
    QTest::keyClicks(path, " ");
    idle();
    QVERIFY(child<QAction>("acTransferExecute")->isEnabled());
    QCOMPARE(form_->GetProvinciaPath(), QStringLiteral(" "));

    // A file that fails its checks is not sent; the dialog stays open on the same path.
    QFile file(dir_.filePath("ospiti.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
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
    const QString expected = dir_.filePath(QStringLiteral("20140321_153045.txt"));
    QCOMPARE(form_->GetQuesturaFileName(), expected);
    QFile::remove(expected);

    child<QAction>("acTransferExecute")->trigger();
    QVERIFY(QFile::exists(expected));
    QCOMPARE(answerer_.informations,
             QStringList{QStringLiteral("L'elaborazione dei dati è andata a buon fine.\r\n(%1 ospiti elaborati)\r\n\r\n"
                                        "!!! ATTENZIONE !!!\r\nRicorda di inviare il file appena esportato al sito "
                                        "\"Alloggiati Web\" della Questura!")
                             .arg(guests)});
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioQuestura IS NULL").toInt(), 0);
}

void TransferTest::questuraFailures_data()
{
    QTest::addColumn<QString>("folder"); // %1: a folder that exists
    QTest::addColumn<QString>("message");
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

int main(int argc, char** argv)
{
    TDesktopApplication app(argc, argv);
    TransferTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_transfer.moc"
