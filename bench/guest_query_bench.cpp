// Opens the guest query of a database of 100 000 guests with its lookup and calculated
// fields, reads every field of every row, and prints the times and the memory in use.
// An existing database given as the first argument is used instead of a new one.

#include "core/DatabaseLocation.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/Table.h"
#include "dbcreate/CreateDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

// A line of /proc/self/status in megabytes, such as VmRSS (resident) or VmHWM (peak).
double statusMegabytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

db::LookupDefinition lookupIn(db::DataSet& list, const QString& keyField, const QString& resultField)
{
    return {keyField, &list, QStringLiteral("ID"), resultField};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath(QStringLiteral("OrvelDesktop.mdb"));

    QElapsedTimer timer;
    timer.start();
    if (argc <= 1) {
        dbcreate::createDatabase(path, {dbcreate::builtInReferenceFolder(), 100000});
        std::printf("database of 100000 guests written in %.2f s\n", timer.elapsed() / 1000.0);
    }

    db::Connection connection(core::ConnectionStringFor(path));
    connection.open();
    const double baseline = statusMegabytes("VmRSS");

    db::Table comuni(connection);
    comuni.setTableName(QStringLiteral("Comune"));
    comuni.setCondition(QStringLiteral("DataScadenza IS NULL"));
    comuni.setOrderBy(QStringLiteral("Comune"));
    db::Table comuniNascita(connection);
    comuniNascita.setTableName(QStringLiteral("Comune"));
    comuniNascita.setOrderBy(QStringLiteral("Comune"));
    db::Table nazioni(connection);
    nazioni.setTableName(QStringLiteral("Nazione"));
    db::Table documenti(connection);
    documenti.setTableName(QStringLiteral("TipoDocumento"));
    db::Table enti(connection);
    enti.setTableName(QStringLiteral("TipoEnte"));

    db::Query ospiti(connection);
    ospiti.setSql(QStringLiteral("SELECT * FROM Ospite ORDER BY YEAR(DataArrivo), NumeroScheda, ProgressivoScheda"));
    using db::FieldType;
    ospiti.addCalculatedField(QStringLiteral("Anno"), FieldType::ftInteger);
    ospiti.onCalcFields = [](db::DataSet& guests) {
        const db::Field& arrival = guests.fieldByName(QStringLiteral("DataArrivo"));
        if (!arrival.isNull())
            guests.fieldByName(QStringLiteral("Anno")).setInt(arrival.toDateTime().year());
    };
    const struct {
        const char* name;
        int size;
        db::DataSet* list;
        const char* key;
        const char* result;
    } lookups[] = {
        {"NascitaProvincia", 2, &comuniNascita, "NascitaComuneID", "Provincia"},
        {"ResidenzaProvincia", 2, &comuni, "ResidenzaComuneID", "Provincia"},
        {"NascitaNazioneNome", 40, &nazioni, "NascitaNazioneID", "Nome"},
        {"ResidenzaNazioneNome", 40, &nazioni, "ResidenzaNazioneID", "Nome"},
        {"DocumentoNazioneNome", 40, &nazioni, "DocumentoNazioneID", "Nome"},
        {"CittadinanzaNazioneNome", 40, &nazioni, "CittadinanzaNazioneID", "Nome"},
        {"NascitaComuneNome", 40, &comuniNascita, "NascitaComuneID", "Comune"},
        {"ResidenzaComuneNome", 40, &comuni, "ResidenzaComuneID", "Comune"},
        {"DocumentoTipoDescrizione", 40, &documenti, "DocumentoTipoID", "Descrizione"},
        {"DocumentoEnteTipo", 100, &enti, "DocumentoTipoEnteID", "Tipo"},
    };
    for (const auto& lookup : lookups)
        ospiti.addLookupField(
            QString::fromLatin1(lookup.name), FieldType::ftWideString, lookup.size,
            lookupIn(*lookup.list, QString::fromLatin1(lookup.key), QString::fromLatin1(lookup.result)));

    timer.restart();
    for (db::DataSet* list :
         {static_cast<db::DataSet*>(&comuni), static_cast<db::DataSet*>(&comuniNascita),
          static_cast<db::DataSet*>(&nazioni), static_cast<db::DataSet*>(&documenti), static_cast<db::DataSet*>(&enti)})
        list->open();
    std::printf("lookup lists opened in %.3f s (%d municipalities)\n", timer.nsecsElapsed() / 1e9,
                comuni.recordCount());

    timer.restart();
    ospiti.open();
    const double openSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("guest query opened in %.3f s: %d rows, %d fields (target < 1 s)\n", openSeconds, ospiti.recordCount(),
                ospiti.fieldCount());

    const QList<db::Field*> fields = ospiti.fields();
    timer.restart();
    qint64 nonNull = 0;
    for (ospiti.first(); !ospiti.isEof(); ospiti.next()) {
        for (const db::Field* field : fields)
            nonNull += field->value().isValid() ? 1 : 0;
    }
    std::printf("every value read in %.3f s (%lld values set) (target < 0.2 s)\n", timer.nsecsElapsed() / 1e9, nonNull);

    timer.restart();
    qint64 characters = 0;
    for (ospiti.first(); !ospiti.isEof(); ospiti.next()) {
        for (const db::Field* field : fields)
            characters += field->text().size();
    }
    std::printf("every value read as text in %.3f s (%lld characters)\n", timer.nsecsElapsed() / 1e9, characters);

    std::printf("resident memory %.1f MB (peak %.1f MB, %.1f MB before the data sets) (target < 250 MB)\n",
                statusMegabytes("VmRSS"), statusMegabytes("VmHWM"), baseline);
    return 0;
}
