// The police export of the database module and the send stamps.

#include "data/DMSQL.h"
#include "data/LookupFields.h"
#include "data/QuesturaRecord.h"
#include "data/SqlLines.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "sysutils/Clock.h"
#include "sysutils/Exception.h"
#include "sysutils/WholeFile.h"

namespace {

// Reads the police record's values from the current row of a data set, each field found
// by name once.
class QuesturaGuestReader {
public:
    explicit QuesturaGuestReader(const db::DataSet& dataSet)
    {
        for (const auto& [name, member] : QuesturaGuestFields())
            fields_.emplace_back(&dataSet.fieldByName(name), member);
    }

    QuesturaGuest read() const
    {
        QuesturaGuest guest;
        for (const auto& [field, member] : fields_)
            guest.*member = field->value();
        return guest;
    }

private:
    std::vector<std::pair<const db::Field*, QVariant QuesturaGuest::*>> fields_;
};

} // namespace

void TDesktopSQLModule::DeclareQuestura()
{
    using db::FieldType;
    // One pass over what may be years of guests: only the current row is held, and only the
    // columns the record and its lookups are made of are selected (the sort then carries
    // them alone, not the whole guest).
    QStringList columns;
    for (const char* name :
         {"ID", "NumeroScheda", "TipoAlloggiamentoID", "Cognome", "Nome", "Sesso", "DataArrivo", "DataPartenza",
          "NascitaData", "NascitaComuneID", "NascitaNazioneID", "CittadinanzaNazioneID", "DocumentoTipoID",
          "DocumentoNumero", "DocumentoComuneID", "DocumentoNazioneID"})
        columns << QString::fromLatin1(name);
    qryGetQuestura.setSql(crlf({QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), "FROM Ospite",
                                "WHERE (TSInvioQuestura IS NULL)", "ORDER BY NumeroScheda, ProgressivoScheda"}));
    qryGetQuestura.setUnidirectional(true);
    for (const QString& name : columns)
        qryGetQuestura.addDataField(name);
    AddTextLookupFields(qryGetQuestura,
                        {
                            {"NascitaNazioneCodice", 9, &tblNazione, "NascitaNazioneID", "CodiceQuestura"},
                            {"NascitaComuneCodice", 9, &tblComuneAll, "NascitaComuneID", "CodiceQuestura"},
                            {"NascitaComuneProvincia", 2, &tblComuneAll, "NascitaComuneID", "Provincia"},
                            {"CittadinanzaNazioneCodice", 9, &tblNazione, "CittadinanzaNazioneID", "CodiceQuestura"},
                            {"DocumentoTipoCodice", 6, &tblTipoDocumento, "DocumentoTipoID", "Codice"},
                            {"DocumentoComuneCodice", 9, &tblComuneAll, "DocumentoComuneID", "CodiceQuestura"},
                            {"DocumentoNazioneCodice", 9, &tblNazione, "DocumentoNazioneID", "CodiceQuestura"},
                        });
}

int TDesktopSQLModule::OspitiSaveQuestura(const QString& AFileName)
{
    QList<qint64> ids;
    qryGetQuestura.close();
    qryGetQuestura.open();
    try {
        const QString text = OspitiQuesturaText(qryGetQuestura, ids);
        sysutils::writeWholeFile(AFileName, text.toUtf8());
    } catch (...) {
        qryGetQuestura.close();
        throw;
    }
    qryGetQuestura.close();
    try {
        OspitiMarkQuestura(ids);
    } catch (const std::exception& error) {
        // The file is there to be sent: the receptionist must know, or it goes out twice.
        throw sysutils::Exception(QStringLiteral("Il file \"%1\" è stato scritto (%2 ospiti), ma non è stato possibile "
                                                 "segnare gli ospiti come esportati: la prossima esportazione li "
                                                 "riporterà, non inviarli due volte alla Questura.\r\n%3")
                                      .arg(AFileName)
                                      .arg(ids.size())
                                      .arg(sysutils::messageOf(error)));
    }
    return static_cast<int>(ids.size());
}

QString TDesktopSQLModule::OspitiQuesturaText(db::DataSet& dataSet, QList<qint64>& ids)
{
    const db::Field& id = dataSet.fieldByName(QStringLiteral("ID"));
    const db::Field& card = dataSet.fieldByName(QStringLiteral("NumeroScheda"));
    const db::Field& type = dataSet.fieldByName(QStringLiteral("TipoAlloggiamentoID"));
    QuesturaTextBuilder builder;
    const QuesturaGuestReader reader(dataSet);
    for (; !dataSet.isEof(); dataSet.next()) {
        builder.add(card.toInt(), type.toInt(), QuesturaRecord(reader.read()));
        ids.append(id.toInt64());
    }
    return builder.takeText();
}

QString TDesktopSQLModule::OspiteQuesturaRecord(db::DataSet& dataSet)
{
    return QuesturaRecord(QuesturaGuestReader(dataSet).read());
}

void TDesktopSQLModule::OspitiMarkQuestura(const QList<qint64>& ids)
{
    MarkGuests(QStringLiteral("TSInvioQuestura"), ids);
}

void TDesktopSQLModule::OspitiMarkProvincia(const QList<qint64>& ids)
{
    MarkGuests(QStringLiteral("TSInvioProvincia"), ids);
}

void TDesktopSQLModule::MarkGuests(const QString& markColumn, const QList<qint64>& ids)
{
    const sysutils::DateTime now = sysutils::now();
    {
        // One statement for the whole list: the same stamps as one update per guest.
        db::Transaction transaction(dbConnection);
        db::Statement command(dbConnection, crlf({"UPDATE Ospite", QStringLiteral("SET %1 = :Now").arg(markColumn),
                                                  "WHERE Id IN (SELECT value FROM json_each(:Ids))"}));
        command.bind(QStringLiteral("Now"), QVariant::fromValue(now));
        command.bind(QStringLiteral("Ids"), db::integerListValue(ids));
        command.execute();
        transaction.commit();
    }
    // Only the stamped rows, and only their mark, changed: to the value bound, which the
    // column reads back as it is.
    if (tblOspite.isActive())
        tblOspite.setColumnValue(markColumn, ids, QVariant::fromValue(now));
}
