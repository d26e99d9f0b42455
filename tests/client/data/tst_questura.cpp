/*
 * Checks the Questura export of TDesktopSQLModule against a guest database built by ModuleFixture:
 * OspitiSaveQuestura writes one fixed-width record per unsent guest to a file and then stamps
 * those guests with the current time, and the OspitiMark methods stamp guests listed by id. init
 * pins the clock to 20/05/2014 10:00 before building a fresh fixture, so every stamp can be
 * compared with sysutils::now(); cleanup drops the fixture, removes the export file and unpins the
 * clock. Each test adds guests with add, opens the module, exports or marks, then compares the
 * file bytes with expectedRecord and reads the stamps back through direct SQL. The failure tests
 * require that a file that cannot be written leaves neither file nor stamps, and that stamps that
 * cannot be written leave the file and no stamps.
 */
#include "FailureMessage.h"
#include "ModuleFixture.h"
#include "sysutils/Clock.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"
#include "tests.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sqlite3.h>
#include <cstring>
#include <sys/resource.h>

using sysutils::DateTime;

namespace {

QVariant day(int y, int m, int d)
{
    return DateTime::fromDate(QDate(y, m, d)).days();
}

// Pads with spaces or cuts to exactly width QChars; it counts QChars, so it matches the record's
// widths only for names without surrogate pairs, as used here.
QString pad(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

// An Italian guest of card `card`, arriving 05/03/2014 and leaving 08/03/2014; the record
// the police expect for it is built by expectedRecord from the same values.
struct Guest {
    // Stored as NumeroScheda; rows of one card are grouped in the export.
    int card;
    // Stored as ProgressivoScheda, the order within a card.
    int progressive;
    // Stored as TipoAlloggiamentoID; expectedRecord writes document fields only for types up to
    // 18.
    int type;
    QString surname;
    // Year of both arrival and departure; another year keeps the card number but stores a
    // different stay.
    int year = 2014;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>" rather than empty bytes, so it can never
    // pass for an empty export.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// While it lives, no file of the process grows beyond the limit, as on a full disk; a
// negative limit changes nothing.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        // Kept for the destructor, which restores it even when a negative limit left it untouched.
        getrlimit(RLIMIT_FSIZE, &before_);
        if (bytes < 0)
            return;
        // A write past the limit sends SIGXFSZ, which ends the process by default; ignored, the
        // write fails with EFBIG instead, the reason unwritableFileStampsNothing expects.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the
        // soft one back.
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

} // namespace

class QuesturaExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneGuest();
    void cardsWithHeadsFirst();
    void accentedLettersTakeTwoBytes();
    void stampsAllOrNothing();
    void refusedStampNamesTheWrittenFile_data();
    void refusedStampNamesTheWrittenFile();
    void unwritableFileStampsNothing_data();
    void unwritableFileStampsNothing();
    void markWithEmptyList();
    void oneTimeForEveryStamp();
    void marksListedGuestsOnly();

private:
    qint64 add(const Guest& guest);
    QString expectedRecord(const Guest& guest) const;
    // Named after the pinned clock time; cleanup removes it after each test.
    QString exportPath() const { return dir_.filePath(QStringLiteral("20140520_100000.txt")); }

    std::unique_ptr<ModuleFixture> fixture_;
    // Lives as long as the test object, so all tests share one folder, and cleanup must remove the
    // export file for the next test.
    QTemporaryDir dir_;
};

void QuesturaExportTest::init()
{
    // With the clock fixed, every stamp a test writes equals sysutils::now().days().
    sysutils::setFixedNow(DateTime::fromDateTime(QDateTime(QDate(2014, 5, 20), QTime(10, 0))));
    fixture_ = std::make_unique<ModuleFixture>();
}

void QuesturaExportTest::cleanup()
{
    fixture_.reset();
    QFile::remove(exportPath());
    // Unpins the clock so code running after these tests reads the real time.
    sysutils::setFixedNow(std::nullopt);
}

qint64 QuesturaExportTest::add(const Guest& guest)
{
    // Returns the new row's id; all guests share name, sex, birth data and document, so records
    // differ only in type, surname, card and year.
    return fixture_->addGuest({{"NumeroScheda", guest.card},
                               {"ProgressivoScheda", guest.progressive},
                               {"TipoAlloggiamentoID", guest.type},
                               {"Cognome", guest.surname},
                               {"Nome", "Mario"},
                               {"Sesso", 1},
                               {"DataArrivo", day(guest.year, 3, 5)},
                               {"DataPartenza", day(guest.year, 3, 8)},
                               {"NascitaData", day(1970, 12, 1)},
                               {"NascitaComuneID", fixture_->padova},
                               {"NascitaNazioneID", fixture_->italia},
                               {"CittadinanzaNazioneID", fixture_->italia},
                               {"DocumentoTipoID", fixture_->ident},
                               {"DocumentoNumero", "AX123"},
                               {"DocumentoComuneID", 3},
                               {"DocumentoNazioneID", fixture_->italia}});
}

QString QuesturaExportTest::expectedRecord(const Guest& guest) const
{
    const bool opensCard = guest.type <= 18;
    // Layout for type 16, Rossi: 2 type digits, 10 for the arrival date, "3 " for the nights from
    // 05/03 to 08/03, 50 surname, 30 name, 1 sex, 10 birth date, 9 + 2 birth town and province, 9
    // + 9 birth nation and citizenship, then 34 document characters (5 + 20 + 9): 168 in all.
    return QString::number(guest.type) + QStringLiteral("05/03/%1").arg(guest.year) + "3 " + pad(guest.surname, 50) +
           pad("Mario", 30) + "1" + "01/12/1970" + "405028060" + "PD" + "100000100" + "100000100" +
           (opensCard ? pad("IDENT", 5) + pad("AX123", 20) + "412058091" : QString(34, u' '));
}

void QuesturaExportTest::oneGuest()
{
    const Guest guest{1, 1, 16, "Rossi"};
    const qint64 id = add(guest);
    TDesktopSQLModule& module = fixture_->open();
    QCOMPARE(module.OspitiSaveQuestura(exportPath()), 1);
    const QByteArray bytes = readFile(exportPath());
    // One record with no line ending: 168 bytes, all ASCII.
    QCOMPARE(bytes.size(), 168);
    QCOMPARE(QString::fromUtf8(bytes), expectedRecord(guest));
    QCOMPARE(fixture_->scalar("SELECT TSInvioQuestura FROM Ospite WHERE ID = :ID", {{"ID", id}}).toDouble(),
             sysutils::now().days());
    // The Questura export leaves the province stamp alone.
    QVERIFY(fixture_->scalar("SELECT TSInvioProvincia FROM Ospite").isNull());
    // The guest list shows the new mark at once.
    QVERIFY(!module.tblOspite.fieldByName("TSInvioQuestura").isNull());

    // A second export finds nobody and writes an empty file.
    QCOMPARE(module.OspitiSaveQuestura(exportPath()), 0);
    QCOMPARE(readFile(exportPath()), QByteArray());
}

void QuesturaExportTest::cardsWithHeadsFirst()
{
    // Card 3 of 2013 and card 3 of 2014 are read as one group; the heads lead it.
    const QList<Guest> stored = {
        {4, 1, 19, "Member 4a"}, {4, 2, 19, "Member 4b"}, {4, 3, 17, "Head 4"},
        {3, 1, 18, "Head 3"},    {3, 2, 20, "Member 3"},  {3, 1, 16, "Single 3 of 2013", 2013},
    };
    for (const Guest& guest : stored)
        add(guest);
    TDesktopSQLModule& module = fixture_->open();
    QCOMPARE(module.OspitiSaveQuestura(exportPath()), 6);
    // Reading order: card 3 (progressives 1, 1, 2), then card 4 (1, 2, 3); the two rows with
    // progressive 1 of card 3 come in the database's order.
    const QString text = QString::fromUtf8(readFile(exportPath()));
    // Records are joined by CRLF with no final terminator, so the split yields exactly six parts;
    // the last check confirms no trailing CRLF.
    const QStringList records = text.split("\r\n");
    QCOMPARE(records.size(), 6);
    QCOMPARE(records[0], expectedRecord(stored[3]));
    // Compared as a set because the order of the two progressive-1 rows is not fixed.
    QCOMPARE(QSet<QString>(records.begin() + 1, records.begin() + 3),
             (QSet<QString>{expectedRecord(stored[5]), expectedRecord(stored[4])}));
    // Head 4 has progressive 3 but still comes before its members 4a and 4b.
    QCOMPARE(records[3], expectedRecord(stored[2]));
    QCOMPARE(records[4], expectedRecord(stored[0]));
    QCOMPARE(records[5], expectedRecord(stored[1]));
    QVERIFY(!text.endsWith("\r\n"));
}

void QuesturaExportTest::accentedLettersTakeTwoBytes()
{
    add({1, 1, 16, "Niccolò"});
    fixture_->open().OspitiSaveQuestura(exportPath());
    const QByteArray bytes = readFile(exportPath());
    // ò takes two bytes in UTF-8, so the file is one byte longer while the record still holds 168
    // characters.
    QCOMPARE(bytes.size(), 169);
    // No UTF-8 byte order mark precedes the first record.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes).size(), 168);
}

void QuesturaExportTest::stampsAllOrNothing()
{
    for (int card = 1; card <= 5; ++card)
        add({card, 1, 16, "Guest"});
    // The trigger lets the file be written and aborts only the stamp of the row with ID 3, so the
    // stamps of the other four guests must be undone with it.
    fixture_->direct().execute("CREATE TRIGGER refuse BEFORE UPDATE OF TSInvioQuestura ON Ospite WHEN NEW.ID = 3 "
                               "BEGIN SELECT RAISE(ABORT, 'write refused'); END");
    TDesktopSQLModule& module = fixture_->open();
    try {
        module.OspitiSaveQuestura(exportPath());
        QFAIL("no failure");
    } catch (const std::exception& error) {
        // The trigger's SQLite message reaches the caller inside the exception.
        QVERIFY2(QString::fromUtf8(error.what()).contains("write refused"), error.what());
    }
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioQuestura IS NOT NULL").toInt(), 0);
    // The failure must not leave the module's connection inside a transaction.
    QVERIFY(!module.dbConnection.inTransaction());
    // The file was written before the stamps and stays; the next export takes the same guests.
    QCOMPARE(readFile(exportPath()).count("\r\n"), 4);
}

void QuesturaExportTest::refusedStampNamesTheWrittenFile_data()
{
    // The rows come from ModuleFixture and fill the otherProgram and detail columns fetched below.
    ModuleFixture::addOtherProgramRows();
}

void QuesturaExportTest::refusedStampNamesTheWrittenFile()
{
    QFETCH(QString, otherProgram);
    QFETCH(QString, detail);
    for (int card = 1; card <= 3; ++card)
        add({card, 1, 16, "Rossi"});
    TDesktopSQLModule& module = fixture_->open();
    sqlite3_busy_timeout(module.dbConnection.handle(), 0); // no waiting for the lock to end
    // Another connection holds the database as otherProgram describes, so the stamps cannot be
    // written; the expected message ends with detail.
    fixture_->otherProgram(otherProgram);
    QCOMPARE(failureMessageOf([&] { module.OspitiSaveQuestura(exportPath()); }),
             QStringLiteral("Il file \"%1\" è stato scritto (3 ospiti), ma non è stato possibile segnare gli ospiti "
                            "come esportati: la prossima esportazione li riporterà, non inviarli due volte alla "
                            "Questura.\r\n%2")
                 .arg(exportPath(), detail));
    // Rolls back on the fixture's direct connection before the checks below read the database.
    fixture_->direct().rollback();
    // Three records joined by two CRLFs.
    QCOMPARE(readFile(exportPath()).count("\r\n"), 2);
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioQuestura IS NULL").toInt(), 3);
}

void QuesturaExportTest::unwritableFileStampsNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("room"); // bytes the disk still takes; -1: no limit
    QTest::addColumn<int>("reason");
    // ENOENT: the file cannot be opened; 300 bytes: the first 168-byte record fits and the second
    // fails partway; 0: the very first write fails.
    QTest::newRow("missing folder") << "missing folder/export.txt" << qint64(-1) << ENOENT;
    QTest::newRow("full disk, some bytes written") << "export.txt" << qint64(300) << EFBIG;
    QTest::newRow("full disk, nothing written") << "export.txt" << qint64(0) << EFBIG;
}

void QuesturaExportTest::unwritableFileStampsNothing()
{
    QFETCH(QString, file);
    QFETCH(qint64, room);
    QFETCH(int, reason);
    for (int card = 1; card <= 5; ++card)
        add({card, 1, 16, "Rossi"});
    TDesktopSQLModule& module = fixture_->open();
    const QString path = dir_.filePath(file);
    QString message;
    {
        // A file may grow only so far: the disk is full.
        const FileSizeLimit limit(room);
        // The limit ends with this block, before the checks read anything back.
        message = failureMessageOf([&] { module.OspitiSaveQuestura(path); });
    }
    QCOMPARE(message, QStringLiteral("Impossibile scrivere il file \"%1\": %2.")
                          .arg(path, QString::fromLocal8Bit(std::strerror(reason))));
    // A partly written file is removed as well.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioQuestura IS NULL").toInt(), 5);
    // The query that read the guests is closed after the failure.
    QVERIFY(!module.qryGetQuestura.isActive());
}

void QuesturaExportTest::markWithEmptyList()
{
    add({1, 1, 16, "Rossi"});
    TDesktopSQLModule& module = fixture_->open();
    // An empty list stamps no one; the call with one id below shows the method does stamp.
    module.OspitiMarkProvincia({});
    QVERIFY(fixture_->scalar("SELECT TSInvioProvincia FROM Ospite").isNull());
    const qint64 id = fixture_->scalar("SELECT ID FROM Ospite").toLongLong();
    module.OspitiMarkProvincia({id});
    QCOMPARE(fixture_->scalar("SELECT TSInvioProvincia FROM Ospite").toDouble(), sysutils::now().days());
}

void QuesturaExportTest::oneTimeForEveryStamp()
{
    for (int card = 1; card <= 3; ++card)
        add({card, 1, 16, "Rossi"});
    TDesktopSQLModule& module = fixture_->open();
    // Every reading of the clock is one second later than the one before.
    const double start = DateTime::fromDateTime(QDateTime(QDate(2014, 5, 20), QTime(10, 0))).days();
    int readings = 0;
    // readings counts clock reads; each returns start plus that many seconds, a second being
    // 1/86400 of a day.
    sysutils::setNowSource([&] { return DateTime(start + readings++ / 86400.0); });

    QCOMPARE(module.OspitiSaveQuestura(exportPath()), 3);
    module.OspitiMarkProvincia({1, 2, 3});

    // COUNT(DISTINCT) of 1 shows each call read the clock once for all its rows; the bound shows
    // the value is one of those reads, the last of which is start + (readings − 1) seconds.
    for (const QString column : {"TSInvioQuestura", "TSInvioProvincia"}) {
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM Ospite").arg(column)).toInt(), 1);
        const double stamp = fixture_->scalar(QStringLiteral("SELECT MIN(%1) FROM Ospite").arg(column)).toDouble();
        QVERIFY(stamp >= start && stamp < start + readings / 86400.0);
    }
}

void QuesturaExportTest::marksListedGuestsOnly()
{
    const qint64 first = add({1, 1, 16, "Rossi"});
    const qint64 second = add({2, 1, 16, "Bianchi"});
    const qint64 third = add({3, 1, 16, "Verdi"});
    TDesktopSQLModule& module = fixture_->open();
    // Ids out of order and a repeated id: each listed guest is stamped and the unlisted one is
    // not.
    module.OspitiMarkQuestura({third, first, first});
    QCOMPARE(fixture_
                 ->scalar("SELECT group_concat(ID) FROM Ospite WHERE TSInvioQuestura = :Now",
                          {{"Now", sysutils::now().days()}})
                 .toString(),
             QStringLiteral("%1,%2").arg(first).arg(third));
    // The guest list shows the marks of the listed guests as stored, and only theirs.
    for (const qint64 id : {first, second, third}) {
        // locate makes the guest the current row, so fieldByName reads that guest's mark.
        QVERIFY(module.tblOspite.locate(QStringLiteral("ID"), id));
        const db::Field& mark = module.tblOspite.fieldByName("TSInvioQuestura");
        QCOMPARE(mark.isNull(), id == second);
        if (id != second)
            QCOMPARE(mark.toDateTime().days(),
                     fixture_->scalar("SELECT TSInvioQuestura FROM Ospite WHERE ID = :ID", {{"ID", id}}).toDouble());
    }
}

REGISTER_TEST(QuesturaExportTest);
#include "tst_questura.moc"
