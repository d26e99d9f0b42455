/*
 * Tests the database layer against a fresh file for each test: opening and its failures, Jet-style
 * statements run as written, literal rewriting, case-blind text, date functions, transactions and
 * named parameters. init creates the file, opens a db::Connection and loads a small fixture.
 * cleanup destroys the connection before deleting the file, so every test function starts from the
 * same rows. Data-driven tests pair a _data method that lists rows with a method that QFETCHes and
 * checks one row at a time.
 */
#include "db/Connection.h"
#include "db/Error.h"
#include "db/JetSql.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "dbcreate/CreateDatabase.h"
#include "sysutils/DateTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <memory>

using sysutils::DateTime;

namespace {

// Joins the lines with CR LF, so statements reach the connection with the Windows line breaks they
// carry when quoted, not just single spaces.
QString crlf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Returns the stored day number for a calendar date; a fractional part is the time of day, which
// the +0.5 and +0.99 values below rely on.
double day(int y, int m, int d)
{
    return DateTime::fromDate(QDate(y, m, d)).days();
}

// The Data Source entry is the only part the open-failure rows vary; the empty quoted password is
// kept in the string.
QString connectionStringFor(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True;Password=\"\";")
        .arg(path);
}

} // namespace

// QtTest runs init before and cleanup after every private slot, so no test sees rows another test
// changed.
class ConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openFailures_data();
    void openFailures();

    void jetStatements_data();
    void jetStatements();
    void jetLiterals_data();
    void jetLiterals();
    void textComparesWithoutCase_data();
    void textComparesWithoutCase();
    void dateFunctions_data();
    void dateFunctions();

    void transactionRollsBackUnlessCommitted();
    void failedStatementKeepsConnectionUsable();
    void statementRunAgainTakesEachBindingByName();

private:
    void addFixture();
    // Lives as long as the test object, so every test reuses the same folder and file name.
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Connection> connection_;
    // ID the table gave to the inserted FRANCIA row, kept so guest 4 can point at it and
    // foreign-guest queries can find it.
    QVariant francia_;
};

void ConnectionTest::init()
{
    path_ = dir_.filePath(QStringLiteral("OrvelDesktop.mdb"));
    // Creates the schema and its seeded rows; the fixture below depends on rows it already holds,
    // such as ITALIA.
    dbcreate::createDatabase(path_);
    connection_ = std::make_unique<db::Connection>(connectionStringFor(path_));
    connection_->open();
    // Runs after open because the fixture goes through the same connection.
    addFixture();
}

void ConnectionTest::cleanup()
{
    // Destroys the connection before the file is removed, so the next init recreates the database
    // at the same path.
    connection_.reset();
    QFile::remove(path_);
}

// Three municipalities (one expired), two nations, five guests over two years and one
// guest without an arrival.
void ConnectionTest::addFixture()
{
    db::Connection& c = *connection_;
    // A multi-row INSERT that also takes a bound parameter: only the third municipality gets an
    // expiry day, and the others stay NULL.
    c.execute(QStringLiteral("INSERT INTO Comune VALUES (1, 'PADOVA', 'PD', '405028060', NULL), "
                             "(2, 'Città di Castello', 'PG', '410054013', NULL), "
                             "(3, 'ABBADIA ALPINA', 'TO', '401001501', :Expired)"),
              {{QStringLiteral("Expired"), day(1983, 12, 31)}});
    c.execute(QStringLiteral("INSERT INTO ProvinciaRegione VALUES ('PD', '05'), ('PG', '10'), ('TO', '01')"));
    c.execute(QStringLiteral("INSERT INTO Nazione (Nome, Sigla, CodiceQuestura) VALUES ('FRANCIA', 'F', '100000215')"));
    // Must be read straight after this INSERT, before another statement runs.
    francia_ = c.lastInsertId();
    // ITALIA is not inserted here; its ID is read from the rows createDatabase seeded.
    const QVariant italia = c.scalar(QStringLiteral("SELECT ID FROM Nazione WHERE Nome = 'ITALIA'"));
    const QString insert = QStringLiteral(
        "INSERT INTO Ospite (ID, NumeroScheda, ProgressivoScheda, TipoAlloggiamentoID, Cognome, DataArrivo, "
        "DataPartenza, ResidenzaComuneID, ResidenzaNazioneID, TSInvioQuestura) "
        "VALUES (:ID, :Scheda, :Prog, :Tipo, :Cognome, :Arrivo, :Partenza, :Comune, :Nazione, :Questura)");
    // Most members are QVariant so that an empty {} binds SQL NULL, as guest 5 does for card,
    // arrival and residence.
    struct Guest {
        int id;
        QVariant card, progressive;
        int type;
        QString surname;
        QVariant arrival, departure, comune, nation, questura;
    };
    // Guests 2 and 3 share card 1 with progressives 1 and 2; guest 1 is the only 2025 arrival;
    // guest 4 arrives and leaves on the same day and was sent to the questura at noon the next
    // day.
    const QList<Guest> guests = {
        {1, 5, 1, 16, "Rossi", day(2025, 12, 31), day(2026, 1, 6), 1, italia, {}},
        {2, 1, 1, 17, "Bianchi", day(2026, 1, 5), day(2026, 1, 9), 1, italia, {}},
        {3, 1, 2, 19, "Bianchi", day(2026, 1, 5), day(2026, 1, 9), 1, italia, {}},
        {4, 2, 1, 16, "Dupont", day(2026, 3, 1), day(2026, 3, 1), {}, francia_, day(2026, 3, 2) + 0.5},
        {5, {}, {}, 16, "Senza arrivo", {}, {}, {}, {}, {}},
    };
    // One prepared text run once per guest, each time binding all ten names from the map.
    for (const Guest& g : guests)
        c.execute(insert, {{"ID", g.id},
                           {"Scheda", g.card},
                           {"Prog", g.progressive},
                           {"Tipo", g.type},
                           {"Cognome", g.surname},
                           {"Arrivo", g.arrival},
                           {"Partenza", g.departure},
                           {"Comune", g.comune},
                           {"Nazione", g.nation},
                           {"Questura", g.questura}});
}

void ConnectionTest::openFailures_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // "-" for no file at all
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<QString>("message");
    // Content "-" writes nothing, so the file stays absent and the message names the full path.
    QTest::newRow("missing file") << "none.mdb" << QByteArray("-") << ""
                                  << "Il file di database \"%1\" non esiste.";
    // Text that is no database must be reported as a damaged or foreign file, not as a missing
    // one.
    QTest::newRow("not a database") << "text.mdb" << QByteArray("Just some text, not a database at all....") << ""
                                    << "Il file \"%1\" non è un database di ZOVAR Desktop o è danneggiato.";
    // A file holding a single zero byte gets the same message as the text file.
    QTest::newRow("empty file is not a database either")
        << "empty.mdb" << QByteArray("\0", 1) << ""
        << "Il file \"%1\" non è un database di ZOVAR Desktop o è danneggiato.";
    // A non-empty connection string is used as it stands, so here no Data Source entry exists at
    // all.
    QTest::newRow("no data source") << "x.mdb" << QByteArray("-") << "Provider=Microsoft.Jet.OLEDB.4.0;"
                                    << "La stringa di connessione non ha la voce Data Source.";
    // Data Source is present but holds only a space, which counts as empty.
    QTest::newRow("empty data source")
        << "x.mdb" << QByteArray("-") << "Data Source= ;"
        << "La stringa di connessione non indica alcun file di database (Data Source vuoto).";
}

void ConnectionTest::openFailures()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, connectionString);
    QFETCH(QString, message);
    const QString path = dir_.filePath(fileName);
    // Writes the file only for rows with real content; "-" leaves the path unused.
    if (content != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // An empty connectionString column means: point a normal connection string at the prepared
    // path.
    db::Connection connection(connectionString.isEmpty() ? connectionStringFor(path) : connectionString);
    try {
        connection.open();
        QFAIL("opened");
    } catch (const db::Error& error) {
        // replace, not arg, so messages without %1 pass through unchanged.
        QCOMPARE(error.message(), QString(message).replace(QStringLiteral("%1"), path));
    }
    // A failed open must leave the connection closed.
    QVERIFY(!connection.isOpen());
    // Absent files read as size 0, so this and the next check prove the failed open neither
    // created the file nor wrote to it.
    QCOMPARE(QFileInfo(path).size(), content == "-" ? 0 : content.size());
    QCOMPARE(QFileInfo::exists(path), content != "-");
}

// Every statement the programs quote, run as written against a fresh database.
void ConnectionTest::jetStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QString>("column");        // read from every row; empty: the statement changes rows
    QTest::addColumn<QVariantList>("expected"); // the column's values, or the number of rows changed
    // Date parameters are passed as the numeric day, as the programs store them.
    const double reportDay = day(2026, 1, 5);
    // The same day as decimal text, so the rows using it check that a text parameter still equals
    // a numeric date column.
    const QString reportDayText = QString::number(reportDay);

    // NULL years sort first: guest 5, then guest 1 from 2025, then 2026 by card and progressive: 2
    // (1/1), 3 (1/2), 4 (2/1).
    QTest::newRow("guest list") << "SELECT * FROM Ospite ORDER BY YEAR(DataArrivo), NumeroScheda, ProgressivoScheda"
                                << QVariantMap() << "ID" << QVariantList{5, 1, 2, 3, 4};
    // Reads rows createDatabase seeded; the column is asked for as TIPO, and the lookup ignores
    // case.
    QTest::newRow("room types") << "select * from TIPO_CAMERA where TipologiaID = :TipologiaID"
                                << QVariantMap{{"TipologiaID", 3}} << "TIPO" << QVariantList{"SINGOLA", "DOPPIA"};
    // The alias Anno is read as ANNO; descending order puts guest 4, then 2 and 3, then guest 1,
    // and guest 5's NULL last, which compares as an empty string.
    QTest::newRow("latest year") << "SELECT YEAR(DataArrivo) as Anno FROM Ospite ORDER BY DataArrivo desc"
                                 << QVariantMap() << "ANNO" << QVariantList{2026, 2026, 2026, 2025, {}};
    // The name is written in lower case while the update rows use ReportC59Num; the expected 1
    // means the seeded counter holds 0 and the match ignores case.
    QTest::newRow("counter get") << crlf({"SELECT Valore + 1 AS NewValue", "FROM Contatore", "WHERE Nome = :Nome"})
                                 << QVariantMap{{"Nome", "reportc59num"}} << "NewValue" << QVariantList{1};
    // Rows with an empty column check the count execute returns: one counter row changed here,
    // none for a name that does not exist.
    QTest::newRow("counter set") << crlf({"UPDATE Contatore", "SET Valore = :Valore", "WHERE Nome = :Nome"})
                                 << QVariantMap{{"Nome", "ReportC59Num"}, {"Valore", 41}} << "" << QVariantList{1};
    QTest::newRow("counter set, no row") << crlf({"UPDATE Contatore", "SET Valore = :Valore", "WHERE Nome = :Nome"})
                                         << QVariantMap{{"Nome", "Altro"}, {"Valore", 1}} << "" << QVariantList{0};
    QTest::newRow("municipality by code")
        << "SELECT Comune FROM Comune WHERE CodiceQuestura = :CodiceQuestura"
        << QVariantMap{{"CodiceQuestura", "405028060"}} << "Comune" << QVariantList{"PADOVA"};
    // 'pd' finds the fixture's 'PD', so text equality ignores case.
    QTest::newRow("region by province") << "SELECT Regione FROM ProvinciaRegione WHERE Provincia = :Provincia"
                                        << QVariantMap{{"Provincia", "pd"}} << "Regione" << QVariantList{"05"};
    QTest::newRow("nation abbreviation") << "SELECT Sigla FROM Nazione WHERE CodiceQuestura = :CodiceQuestura"
                                         << QVariantMap{{"CodiceQuestura", "100000215"}} << "Sigla"
                                         << QVariantList{"F"};

    // :ANNO appears twice and one map entry binds both; datepart takes a double-quoted interval,
    // which the connection rewrites before running it.
    const QString cardQuery =
        crlf({"SELECT", "  NumeroScheda, ", "  ProgressivoScheda,", "  DataArrivo,", "  DataPartenza,",
              "  ResidenzaComuneID, ", "  ResidenzaNazioneID", "FROM Ospite",
              "WHERE NumeroScheda = (SELECT MAX(NumeroScheda) FROM Ospite where "
              "datepart(\"yyyy\", DataArrivo) = :ANNO)",
              "AND      (datepart(\"yyyy\", DataArrivo) = :ANNO)", "ORDER BY ProgressivoScheda DESC"});
    // The 2026 maximum among cards 1, 1 and 2 is 2, which only guest 4 holds.
    QTest::newRow("last card of 2026") << cardQuery << QVariantMap{{"ANNO", 2026}} << "NumeroScheda" << QVariantList{2};
    // Only guest 1 arrives in 2025, with card 5 and progressive 1.
    QTest::newRow("last card of 2025") << cardQuery << QVariantMap{{"ANNO", 2025}} << "ProgressivoScheda"
                                       << QVariantList{1};
    // With no 2024 arrival the subquery's MAX is NULL, so no row matches and the expected list is
    // empty.
    QTest::newRow("no card in 2024") << cardQuery << QVariantMap{{"ANNO", 2024}} << "NumeroScheda" << QVariantList{};

    // Guest 4 is the only one sent; the rest come in card order with guest 5's NULL card first: 5,
    // 2 (1/1), 3 (1/2), 1 (card 5).
    QTest::newRow("unexported guests") << crlf({"SELECT *", "FROM Ospite", "WHERE (TSInvioQuestura IS NULL)",
                                                "ORDER BY NumeroScheda, ProgressivoScheda"})
                                       << QVariantMap() << "ID" << QVariantList{5, 2, 3, 1};
    // No guest has TSInvioProvincia, so all five appear, guest 4 (card 2) before guest 1 (card 5).
    QTest::newRow("unsent guests") << crlf({"SELECT *", "FROM Ospite", "WHERE (TSInvioProvincia IS NULL)",
                                            "ORDER BY NumeroScheda, ProgressivoScheda"})
                                   << QVariantMap() << "ID" << QVariantList{5, 2, 3, 4, 1};
    // The statement says Id while the column is ID; one row changes.
    QTest::newRow("mark questura") << crlf({"UPDATE Ospite", "SET TSInvioQuestura = :Now", "WHERE (Id = :Id)"})
                                   << QVariantMap{{"Now", day(2026, 12, 12)}, {"Id", 2}} << "" << QVariantList{1};
    // Binding NULL still counts guest 4's row as changed.
    QTest::newRow("mark provincia") << crlf({"UPDATE Ospite", "SET TSInvioProvincia = :Now", "WHERE (Id = :Id)"})
                                    << QVariantMap{{"Now", QVariant()}, {"Id", 4}} << "" << QVariantList{1};

    // The joined row comes from createDatabase's seed for facility FID 0.
    QTest::newRow("facility with type") << crlf({"SELECT Struttura.*, TipoStruttura.Tipo AS StrutturaTipo",
                                                 "FROM Struttura",
                                                 "INNER JOIN TipoStruttura ON Struttura.TipologiaID = TipoStruttura.ID",
                                                 "WHERE Struttura.FID = 0"})
                                        << QVariantMap() << "StrutturaTipo" << QVariantList{"ALBERGO"};
    // Arrived before the report day and not yet gone: only guest 1; guests 2 and 3 arrive on the
    // report day itself and fail the strict <.
    QTest::newRow("guests of the day before")
        << crlf({"SELECT COUNT(ID) as Totale", "FROM Ospite", "WHERE (DataArrivo < :Data1) AND",
                 "(DataPartenza >= :Data2)"})
        << QVariantMap{{"Data1", reportDay}, {"Data2", reportDay}} << "Totale" << QVariantList{1};
    // No alias, so the column is found by its expression text COUNT(ID).
    QTest::newRow("guests of the day before, decimal texts")
        << "SELECT COUNT(ID) FROM Ospite WHERE (DataArrivo < :Data1) AND (DataPartenza >= :Data2)"
        << QVariantMap{{"Data1", reportDayText}, {"Data2", reportDayText}} << "COUNT(ID)" << QVariantList{1};
    // The text day still matches the numeric DataArrivo of guests 2 and 3.
    QTest::newRow("arrivals") << crlf({"SELECT COUNT(ID) as Totale", "FROM Ospite", "WHERE DataArrivo = :Data"})
                              << QVariantMap{{"Data", reportDayText}} << "Totale" << QVariantList{2};
    // Guests 2 and 3 leave that day, so the count is 2.
    QTest::newRow("departures") << crlf({"SELECT COUNT(ID) as Totale", "FROM Ospite", "WHERE DataPartenza = :Data"})
                                << QVariantMap{{"Data", day(2026, 1, 9)}} << "Totale" << QVariantList{2};
    // One expected value, so FRANCIA is the only nation other than ITALIA; guest 4 arrives that
    // day and counts 1.
    QTest::newRow("foreign guests")
        << crlf({"SELECT Nazione.ID, Nazione.Nome,",
                 "(SELECT COUNT(Ospite.ID) FROM Ospite WHERE (Ospite.ResidenzaNazioneID = Nazione.ID) AND "
                 "(Ospite.DataArrivo = :DataArrivo)) AS Arrivati,",
                 "(SELECT COUNT(Ospite.ID) FROM Ospite WHERE (Ospite.ResidenzaNazioneID = Nazione.ID) AND "
                 "(Ospite.DataPartenza = :DataPartenza)) AS Partiti",
                 "FROM Nazione", "WHERE Nazione.Nome <> 'ITALIA'", "GROUP BY Nazione.ID, Nazione.Nome"})
        << QVariantMap{{"DataArrivo", day(2026, 3, 1)}, {"DataPartenza", day(2026, 3, 1)}} << "Arrivati"
        << QVariantList{1};
    // One row per fixture province, PD, PG, TO; only PD has report-day arrivals (guests 2 and 3),
    // giving 2, 0, 0.
    QTest::newRow("italian guests by province")
        << crlf({"SELECT C.Provincia,",
                 "(SELECT COUNT(Ospite.ID) FROM Ospite INNER JOIN Comune ON Ospite.ResidenzaComuneID = "
                 "Comune.ID "
                 "WHERE (Comune.Provincia = C.Provincia) AND (Ospite.DataArrivo = :DataArrivo)) AS Arrivati,",
                 "(SELECT COUNT(Ospite.ID) FROM Ospite INNER JOIN Comune ON Ospite.ResidenzaComuneID = "
                 "Comune.ID "
                 "WHERE (Comune.Provincia = C.Provincia) AND (Ospite.DataPartenza = :DataPartenza)) AS "
                 "Partiti",
                 "FROM Comune C", "GROUP BY C.Provincia"})
        << QVariantMap{{"DataArrivo", reportDay}, {"DataPartenza", reportDay}} << "Arrivati" << QVariantList{2, 0, 0};

    // Twelve named parameters in one UPDATE, mixing empty strings with a NULL Fax; the single
    // facility row changes.
    QTest::newRow("import: facility") << crlf({"UPDATE Struttura", "SET", "  Codice = :Codice,",
                                               "  Denominazione = :Denominazione,", "  Indirizzo = :Indirizzo,",
                                               "  Luogo = :Luogo,", "  Comune = :Comune,",
                                               "  Circoscrizione = :Circoscrizione,", "  Telefono = :Telefono,",
                                               "  Fax = :Fax,", "  Email = :Email,", "  TipologiaID = :TipologiaID,",
                                               "  Pwd = :Pwd,", "  Commenti = :Commenti", "WHERE (FID = 0)"})
                                      << QVariantMap{{"Codice", "ZOVAR"},
                                                     {"Denominazione", "Hotel"},
                                                     {"Indirizzo", "Via Roma 1"},
                                                     {"Luogo", "Padova"},
                                                     {"Comune", "028060"},
                                                     {"Circoscrizione", "0"},
                                                     {"Telefono", ""},
                                                     {"Fax", QVariant()},
                                                     {"Email", ""},
                                                     {"TipologiaID", 1},
                                                     {"Pwd", ""},
                                                     {"Commenti", "x"}}
                                      << "" << QVariantList{1};
    // Every Ospite column except ID, each on its own line in the statement built below.
    const QStringList columns = {"NumeroScheda",
                                 "ProgressivoScheda",
                                 "TipoAlloggiamentoID",
                                 "Cognome",
                                 "Nome",
                                 "Sesso",
                                 "DataArrivo",
                                 "DataPartenza",
                                 "NascitaData",
                                 "NascitaComuneID",
                                 "NascitaNazioneID",
                                 "CittadinanzaNazioneID",
                                 "ResidenzaComuneID",
                                 "ResidenzaRegioneID",
                                 "ResidenzaNazioneID",
                                 "DocumentoTipoID",
                                 "DocumentoNumero",
                                 "DocumentoData",
                                 "DocumentoComuneID",
                                 "DocumentoNazioneID",
                                 "DocumentoTipoEnteID",
                                 "Motivo",
                                 "Mezzo",
                                 "Firma",
                                 "TSInserimento",
                                 "TSInvioQuestura",
                                 "TSInvioProvincia",
                                 "Commenti"};
    QStringList names;
    QStringList values;
    QVariantMap guest;
    // Each name goes once into the column list and once, with a colon, into the VALUES list; each
    // is bound NULL unless set after the loop.
    for (const QString& column : columns) {
        names << QStringLiteral("\t") + column;
        values << QStringLiteral("\t:") + column;
        guest.insert(column, QVariant());
    }
    // Only the surname and arrival get values; the insert must still report one row.
    guest["Cognome"] = "Verdi";
    guest["DataArrivo"] = day(2020, 5, 1);
    // The column lists are tab-indented and CR LF separated, as a long quoted INSERT is written.
    QTest::newRow("import: guest") << QStringLiteral("INSERT INTO Ospite (\r\n%1\r\n) VALUES (\r\n%2\r\n)")
                                          .arg(names.join(",\r\n"), values.join(",\r\n"))
                                   << guest << "" << QVariantList{1};
}

void ConnectionTest::jetStatements()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, parameters);
    QFETCH(QString, column);
    QFETCH(QVariantList, expected);
    db::Statement statement(*connection_, sql);
    // Binds every map entry by name before the statement first runs.
    statement.bindAll(parameters);
    // Statements that change rows are run once, and their row count is compared with the single
    // expected value.
    if (column.isEmpty()) {
        QCOMPARE(statement.execute(), expected.first().toInt());
        return;
    }
    int index = -1;
    // Column names are matched without case; with no break, the last match wins.
    for (int i = 0; i < statement.columnCount(); ++i)
        if (statement.columnName(i).compare(column, Qt::CaseInsensitive) == 0)
            index = i;
    // Prints the requested name when no column matches.
    QVERIFY2(index >= 0, qPrintable(column));
    QVariantList values;
    while (statement.next())
        values << statement.value(index);
    QCOMPARE(values.size(), expected.size());
    // Comparing as strings lets ints, doubles and texts from the driver match the expected values,
    // and turns NULL into an empty string.
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(values[i].toString(), expected[i].toString());
}

void ConnectionTest::jetLiterals_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");
    // The jet column is the input and the sqlite column the exact rewritten text.
    QTest::newRow("double-quoted literal") << "datepart(\"yyyy\", x)"
                                           << "datepart('yyyy', x)";
    // An apostrophe inside a double-quoted literal is doubled once the quotes become single.
    QTest::newRow("apostrophe inside") << "x = \"D'Amico\""
                                       << "x = 'D''Amico'";
    // A doubled double quote stands for one quote and stays as a single character inside the new
    // literal.
    QTest::newRow("doubled quote inside") << "x = \"a\"\"b\""
                                          << "x = 'a\"b'";
    // Single-quoted literals are copied as they are, including the double quotes inside.
    QTest::newRow("single-quoted kept") << "x = 'say \"hi\"'"
                                        << "x = 'say \"hi\"'";
    QTest::newRow("escaped apostrophe kept") << "x = 'it''s' AND y = \"z\""
                                             << "x = 'it''s' AND y = 'z'";
    // Text in brackets is a name, so a double quote inside it starts no literal.
    QTest::newRow("bracketed name kept") << "[a\"b] = 1"
                                         << "[a\"b] = 1";
    // A literal still open at the end is closed by the rewrite.
    QTest::newRow("unterminated literal closed") << "x = \"abc"
                                                 << "x = 'abc'";
}

void ConnectionTest::jetLiterals()
{
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    // A plain string-to-string rewrite, needing no connection.
    QCOMPARE(db::jetToSqlite(jet), sqlite);
}

void ConnectionTest::textComparesWithoutCase_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Case folding reaches accented letters: À matches à.
    QTest::newRow("accented capital") << "SELECT Comune FROM Comune WHERE Comune = 'CITTÀ DI CASTELLO'"
                                      << "Città di Castello";
    // Of the rows with ID > 1 the descending first must be the mixed-case Città di Castello.
    QTest::newRow("order is case-blind") << "SELECT Comune FROM Comune WHERE ID > 1 ORDER BY Comune DESC LIMIT 1"
                                         << "Città di Castello";
    // The double-quoted text is taken as a literal, not a column name, and still matches PADOVA
    // regardless of case.
    QTest::newRow("double-quoted literal is no column") << "SELECT Comune FROM Comune WHERE Comune = \"padova\""
                                                        << "PADOVA";
}

void ConnectionTest::textComparesWithoutCase()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(connection_->scalar(sql).toString(), expected);
}

void ConnectionTest::dateFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    // 0.99 of a day is late evening of the leap day, still in 2024.
    QTest::newRow("year of a day") << "YEAR(:V)" << QVariant(day(2024, 2, 29) + 0.99) << QVariant(2024);
    QTest::newRow("year of null") << "YEAR(:V)" << QVariant() << QVariant();
    // 1e-8 of a day is about 0.86 ms before midnight and still gives 2025.
    QTest::newRow("last millisecond of the year")
        << "YEAR(:V)" << QVariant(day(2026, 1, 1) - 0.00000001) << QVariant(2025);
    // 1e-10 of a day, under 0.01 ms, counts as midnight and so as 2026.
    QTest::newRow("a hair before midnight is midnight")
        << "YEAR(:V)" << QVariant(day(2026, 1, 1) - 1e-10) << QVariant(2026);
    // Negative day numbers fall before 1900, and the fraction is taken as a time of day.
    QTest::newRow("year before 1900") << "YEAR(:V)" << QVariant(-1.25) << QVariant(1899);
    QTest::newRow("datepart month") << "datepart(\"m\", :V)" << QVariant(day(2026, 8, 31)) << QVariant(8);
    // The interval text is accepted in upper case.
    QTest::newRow("datepart upper case") << "datepart(\"YYYY\", :V)" << QVariant(day(2026, 8, 31)) << QVariant(2026);
    // Numbers far beyond any date (a damaged file may hold them) give no year.
    QTest::newRow("year of a huge number") << "YEAR(:V)" << QVariant(1e300) << QVariant();
    QTest::newRow("year of a huge negative number") << "YEAR(:V)" << QVariant(-1e19) << QVariant();
    QTest::newRow("year of infinity") << "YEAR(:V)" << QVariant(std::numeric_limits<double>::infinity()) << QVariant();
    // A numeric interval with an out-of-range value must also give NULL, not an error.
    QTest::newRow("datepart of a huge number") << "datepart(8, :V)" << QVariant(1e38) << QVariant();
    QTest::newRow("datepart hour of a huge number") << "datepart(\"h\", :V)" << QVariant(1e300) << QVariant();
}

void ConnectionTest::dateFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    // Each row wraps its expression in SELECT and binds the value as :V.
    const QVariant result = connection_->scalar(QStringLiteral("SELECT ") + expression, {{QStringLiteral("V"), value}});
    // Null results are checked first, since toInt would turn NULL into 0.
    QCOMPARE(result.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(result.toInt(), expected.toInt());
}

void ConnectionTest::transactionRollsBackUnlessCommitted()
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM Ospite");
    {
        // A Transaction left without commit rolls back when its scope ends.
        db::Transaction transaction(*connection_);
        connection_->execute(QStringLiteral("DELETE FROM Ospite"));
        // The same connection sees its own uncommitted delete.
        QCOMPARE(connection_->scalar(count).toInt(), 0);
    }
    QCOMPARE(connection_->scalar(count).toInt(), 5);
    // The rollback also ends the transaction on the connection.
    QVERIFY(!connection_->inTransaction());
    {
        db::Transaction transaction(*connection_);
        connection_->execute(QStringLiteral("DELETE FROM Ospite WHERE ID = 5"));
        // After commit, leaving the scope keeps the delete, so only guest 5 is gone.
        transaction.commit();
    }
    QCOMPARE(connection_->scalar(count).toInt(), 4);
}

void ConnectionTest::failedStatementKeepsConnectionUsable()
{
    // The table name is misspelled, so running it fails.
    QVERIFY_THROWS_EXCEPTION(db::Error, connection_->execute(QStringLiteral("SELECT * FROM Ospiti")));
    // The statement holds only :A, so binding B fails.
    QVERIFY_THROWS_EXCEPTION(db::Error, connection_->execute(QStringLiteral("SELECT :A"), {{"B", 1}}));
    // After both failures the connection still answers from the fixture.
    QCOMPARE(connection_->scalar(QStringLiteral("SELECT COUNT(*) FROM Ospite")).toInt(), 5);
}

// A statement run once a row: names bound in another order or spelling than before, a name used
// twice, a name it does not hold, each still bound by its own name.
void ConnectionTest::statementRunAgainTakesEachBindingByName()
{
    // :A appears twice and :b and :B differ only in case, so two bindings fill all four places.
    db::Statement statement(*connection_, QStringLiteral("SELECT :A || '-' || :b || '-' || :A || '-' || :B"));
    // Each run reads only the first row; the same Statement is reused and never recreated.
    const auto run = [&statement] { return statement.next() ? statement.value(0).toString() : QString(); };
    statement.bind(QStringLiteral("A"), QStringLiteral("1"));
    statement.bind(QStringLiteral("b"), QStringLiteral("2"));
    // A and b fill the two pairs, giving 1-2-1-2.
    QCOMPARE(run(), QStringLiteral("1-2-1-2"));
    statement.bind(QStringLiteral("B"), QStringLiteral("3"));
    statement.bind(QStringLiteral("a"), QStringLiteral("4"));
    // Bound in the other order and spelling, B and a replace both earlier values.
    QCOMPARE(run(), QStringLiteral("4-3-4-3"));
    // No C appears in the statement, so binding it raises db::Error.
    QVERIFY_THROWS_EXCEPTION(db::Error, statement.bind(QStringLiteral("C"), 5));
    statement.bind(QStringLiteral("A"), QStringLiteral("5"));
    statement.bind(QStringLiteral("b"), QStringLiteral("6"));
    // The failed bind left the statement usable for the next run.
    QCOMPARE(run(), QStringLiteral("5-6-5-6"));
}

// No GUI is needed, only a QCoreApplication.
QTEST_GUILESS_MAIN(ConnectionTest)
#include "tst_connection.moc"
