/*
 * Fills the reference tables of a new database from the code-table files and tops up the rows
 * other code depends on. loadReferenceTables reads each file through readCsv and inserts its rows
 * with one prepared statement per table. It then derives each province's region from the
 * municipalities already inserted, so Comune must be loaded before that last step.
 * ensureRequiredReferenceRows looks up each needed row and inserts only what is missing, so it can
 * run again on a database that already has them.
 */
#include "dbcreate/ReferenceTables.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "dbcreate/Csv.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"

#include <QDir>
#include <map>

namespace dbcreate {

namespace {

const QStringList placeHeader = {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Provincia"),
                                 QStringLiteral("DataFineVal")};
const QStringList codeHeader = {QStringLiteral("Codice"), QStringLiteral("Descrizione")};

// "dd/mm/yyyy hh:mm:ss" or empty (still valid).
QVariant parseEndOfValidity(const QString& path, const QString& text)
{
    // A blank end date becomes a null value, which deriveProvinciaRegione and addSyntheticGuests
    // read as a row that is still valid.
    if (text.trimmed().isEmpty())
        return QVariant();
    // Hours are 24-hour. Text that does not fit the pattern exactly gives an invalid QDateTime,
    // and the exception then names the file and the text.
    const QDateTime moment = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!moment.isValid())
        throw sysutils::Exception(
            QStringLiteral("Il file \"%1\" contiene la data \"%2\", che non è nella forma gg/mm/aaaa hh:mm:ss.")
                .arg(path, text));
    return QVariant::fromValue(sysutils::DateTime::fromDateTime(moment));
}

void loadComuni(db::Connection& connection, const QString& path)
{
    const CsvTable table = readCsv(path, placeHeader);
    db::Statement insert(connection, QStringLiteral("INSERT INTO Comune (ID, Comune, Provincia, CodiceQuestura, "
                                                    "DataScadenza) VALUES (:ID, :Comune, :Provincia, :Codice, :Fine)"));
    // IDs are given as 1, 2, 3 and so on in file order, which deriveProvinciaRegione relies on
    // when it reads the rows ORDER BY ID.
    int id = 0;
    for (const QStringList& row : table.rows) {
        insert.bind(QStringLiteral("ID"), ++id);
        insert.bind(QStringLiteral("Codice"), row[0]);
        insert.bind(QStringLiteral("Comune"), row[1]);
        insert.bind(QStringLiteral("Provincia"), row[2]);
        insert.bind(QStringLiteral("Fine"), parseEndOfValidity(path, row[3]));
        insert.execute();
    }
}

void loadStati(db::Connection& connection, const QString& path)
{
    const CsvTable table = readCsv(path, placeHeader);
    db::Statement insert(connection, QStringLiteral("INSERT INTO Nazione (Nome, CodiceQuestura, DataScadenza) "
                                                    "VALUES (:Nome, :Codice, :Fine)"));
    for (const QStringList& row : table.rows) {
        insert.bind(QStringLiteral("Codice"), row[0]);
        insert.bind(QStringLiteral("Nome"), row[1]);
        // The third column of stati.csv, row[2], is read but not stored; only code, name and end
        // date go in.
        insert.bind(QStringLiteral("Fine"), parseEndOfValidity(path, row[3]));
        insert.execute();
    }
}

void loadCodes(db::Connection& connection, const QString& path, const QString& sql)
{
    const CsvTable table = readCsv(path, codeHeader);
    db::Statement insert(connection, sql);
    for (const QStringList& row : table.rows) {
        insert.bind(QStringLiteral("Codice"), row[0]);
        insert.bind(QStringLiteral("Descrizione"), row[1]);
        insert.execute();
    }
}

void loadTipoAlloggiato(db::Connection& connection, const QString& path)
{
    const CsvTable table = readCsv(path, codeHeader);
    db::Statement insert(connection, QStringLiteral("INSERT INTO TipoAlloggiamento (ID, Nome) VALUES (:ID, :Nome)"));
    for (const QStringList& row : table.rows) {
        bool isNumber = false;
        // The code must parse as an integer because it becomes the row's ID. For example, 16 gives
        // ID 16, while a code such as A1 stops the load with an exception.
        const int id = row[0].toInt(&isNumber);
        if (!isNumber)
            throw sysutils::Exception(
                QStringLiteral("Il file \"%1\" contiene il codice \"%2\", che non è un numero.").arg(path, row[0]));
        insert.bind(QStringLiteral("ID"), id);
        insert.bind(QStringLiteral("Nome"), row[1]);
        insert.execute();
    }
}

// The region of a province is the region number inside the police code of its
// municipalities ("4", two digits of region, six of ISTAT code); current municipalities
// decide over expired ones.
void deriveProvinciaRegione(db::Connection& connection)
{
    // SQLite's substr is 1-based, so substr(code, 2, 2) takes the second and third characters, the
    // region digits after the leading 4. Municipalities with an empty province are left out.
    db::Statement select(connection, QStringLiteral("SELECT Provincia, substr(CodiceQuestura, 2, 2), DataScadenza "
                                                    "FROM Comune WHERE Provincia <> '' ORDER BY ID"));
    std::map<QString, std::pair<QString, bool>> regions; // province -> (region, from a current municipality)
    while (select.next()) {
        // Provinces are upper-cased so the same province written in different case falls on one
        // key.
        const QString province = select.value(0).toString().toUpper();
        const QString region = select.value(1).toString();
        // A null end date marks a current municipality.
        const bool current = select.isNull(2);
        auto found = regions.find(province);
        // The first municipality seen for a province decides, unless it was expired and a current
        // one comes later, which replaces it once. For example, expired with 01, then current with
        // 02, then current with 03 gives 02.
        if (found == regions.end() || (current && !found->second.second))
            regions[province] = {region, current};
    }
    db::Statement insert(
        connection, QStringLiteral("INSERT INTO ProvinciaRegione (Provincia, Regione) VALUES (:Provincia, :Regione)"));
    // std::map iterates in key order, so one row per province is inserted alphabetically.
    for (const auto& [province, region] : regions) {
        insert.bind(QStringLiteral("Provincia"), province);
        insert.bind(QStringLiteral("Regione"), region.first);
        insert.execute();
    }
}

bool exists(db::Connection& connection, const QString& sql, const QVariant& key)
{
    // A row counts as present when scalar returns a valid value for the query with :Key bound to
    // key.
    return connection.scalar(sql, {{QStringLiteral("Key"), key}}).isValid();
}

} // namespace

void loadReferenceTables(db::Connection& connection, const QString& folder)
{
    const QDir dir(folder);
    loadComuni(connection, dir.filePath(QStringLiteral("comuni.csv")));
    loadStati(connection, dir.filePath(QStringLiteral("stati.csv")));
    loadCodes(connection, dir.filePath(QStringLiteral("documenti.csv")),
              QStringLiteral("INSERT INTO TipoDocumento (Codice, Descrizione) VALUES (:Codice, :Descrizione)"));
    loadTipoAlloggiato(connection, dir.filePath(QStringLiteral("tipo_alloggiato.csv")));
    deriveProvinciaRegione(connection);
}

void ensureRequiredReferenceRows(db::Connection& connection)
{
    if (!exists(connection, QStringLiteral("SELECT 1 FROM Nazione WHERE Nome = :Key AND CodiceQuestura = '100000100'"),
                QStringLiteral("ITALIA")))
        connection.execute(QStringLiteral("INSERT INTO Nazione (Nome, CodiceQuestura) VALUES ('ITALIA', '100000100')"));
    connection.execute(QStringLiteral("UPDATE Nazione SET Sigla = 'I' WHERE CodiceQuestura = '100000100' "
                                      "AND Sigla IS NULL"));

    // Each entry is code|description; it is split on the bar into the two values inserted.
    const QStringList documents = {QStringLiteral("IDENT|CARTA DI IDENTITA'"), QStringLiteral("PATEN|PATENTE DI GUIDA"),
                                   QStringLiteral("PASOR|PASSAPORTO ORDINARIO")};
    for (const QString& document : documents) {
        const QStringList parts = document.split(u'|');
        if (!exists(connection, QStringLiteral("SELECT 1 FROM TipoDocumento WHERE Codice = :Key"), parts[0]))
            connection.execute(QStringLiteral("INSERT INTO TipoDocumento (Codice, Descrizione) VALUES (:C, :D)"),
                               {{QStringLiteral("C"), parts[0]}, {QStringLiteral("D"), parts[1]}});
    }

    const QStringList types = {QStringLiteral("OSPITE SINGOLO"), QStringLiteral("CAPO FAMIGLIA"),
                               QStringLiteral("CAPO GRUPPO"), QStringLiteral("FAMILIARE"),
                               QStringLiteral("MEMBRO GRUPPO")};
    // IDs 16 to 20 map to types[id - 16], so 16 is OSPITE SINGOLO and 20 is MEMBRO GRUPPO.
    // addSyntheticGuests uses these same IDs for heads and members.
    for (int id = 16; id <= 20; ++id)
        if (!exists(connection, QStringLiteral("SELECT 1 FROM TipoAlloggiamento WHERE ID = :Key"), id))
            connection.execute(QStringLiteral("INSERT INTO TipoAlloggiamento (ID, Nome) VALUES (:ID, :Nome)"),
                               {{QStringLiteral("ID"), id}, {QStringLiteral("Nome"), types[id - 16]}});
}

} // namespace dbcreate
