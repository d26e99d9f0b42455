#include "dbadmin/DataImportModule.h"

#include "core/DatabaseLocation.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "dbadmin/OldTableScan.h"
#include "dbadmin/ReferenceLookup.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

const QString migrationComment = QStringLiteral("Migrato da versione precedente di ZOVAR");
const QString defaultPassword = QStringLiteral("tepul");

const QStringList cmdStrutturaLines = {
    QStringLiteral("UPDATE Struttura"),
    QStringLiteral("SET"),
    QStringLiteral("  Codice = :Codice,"),
    QStringLiteral("  Denominazione = :Denominazione,"),
    QStringLiteral("  Indirizzo = :Indirizzo,"),
    QStringLiteral("  Luogo = :Luogo,"),
    QStringLiteral("  Comune = :Comune,"),
    QStringLiteral("  Circoscrizione = :Circoscrizione,"),
    QStringLiteral("  Telefono = :Telefono,"),
    QStringLiteral("  Fax = :Fax,"),
    QStringLiteral("  Email = :Email,"),
    QStringLiteral("  TipologiaID = :TipologiaID,"),
    QStringLiteral("  Pwd = :Pwd,"),
    QStringLiteral("  Commenti = :Commenti"),
    QStringLiteral("WHERE (FID = 0)"),
};

const QStringList cmdOspiteColumns = {
    QStringLiteral("NumeroScheda"),
    QStringLiteral("ProgressivoScheda"),
    QStringLiteral("TipoAlloggiamentoID"),
    QStringLiteral("Cognome"),
    QStringLiteral("Nome"),
    QStringLiteral("Sesso"),
    QStringLiteral("DataArrivo"),
    QStringLiteral("DataPartenza"),
    QStringLiteral("NascitaData"),
    QStringLiteral("NascitaComuneID"),
    QStringLiteral("NascitaNazioneID"),
    QStringLiteral("CittadinanzaNazioneID"),
    QStringLiteral("ResidenzaComuneID"),
    QStringLiteral("ResidenzaRegioneID"),
    QStringLiteral("ResidenzaNazioneID"),
    QStringLiteral("DocumentoTipoID"),
    QStringLiteral("DocumentoNumero"),
    QStringLiteral("DocumentoData"),
    QStringLiteral("DocumentoComuneID"),
    QStringLiteral("DocumentoNazioneID"),
    QStringLiteral("DocumentoTipoEnteID"),
    QStringLiteral("Motivo"),
    QStringLiteral("Mezzo"),
    QStringLiteral("Firma"),
    QStringLiteral("TSInserimento"),
    QStringLiteral("TSInvioQuestura"),
    QStringLiteral("TSInvioProvincia"),
    QStringLiteral("Commenti"),
};

const QStringList strutturaOldColumns = {
    QStringLiteral("RagioneSociale"), QStringLiteral("Indirizzo"), QStringLiteral("LuogoDislocazione"),
    QStringLiteral("CodiceComune"),   QStringLiteral("Telefono"),  QStringLiteral("Fax"),
    QStringLiteral("Email"),          QStringLiteral("Password"),
};

const QStringList ospiteOldColumns = {
    QStringLiteral("Nu_Scheda"),
    QStringLiteral("Pr_Scheda"),
    QStringLiteral("TipoAlloggiamento"),
    QStringLiteral("Cognome"),
    QStringLiteral("Nome"),
    QStringLiteral("Sesso"),
    QStringLiteral("Data_Arrivo"),
    QStringLiteral("X_DataPartenza"),
    QStringLiteral("Data_Na"),
    QStringLiteral("Luogo_Na"),
    QStringLiteral("LuogoResidenza"),
    QStringLiteral("Doc_Luogo"),
    QStringLiteral("Stato_Na"),
    QStringLiteral("Cittadinanza"),
    QStringLiteral("StatoResidenza"),
    QStringLiteral("Doc_Stato"),
    QStringLiteral("Doc_Id"),
    QStringLiteral("Doc_Num"),
    QStringLiteral("X_DocData"),
    QStringLiteral("X_DocEnte"),
    QStringLiteral("Firma"),
    QStringLiteral("DATA_INSERIMENTO"),
    QStringLiteral("DataInvioQuestura"),
    QStringLiteral("DataInvioProvincia"),
};

// The guest insert: the column names one per line, each indented by a tab, then the
// parameters likewise.
QString cmdOspiteSql()
{
    QStringList lines{QStringLiteral("INSERT INTO Ospite (")};
    for (qsizetype i = 0; i < cmdOspiteColumns.size(); ++i)
        lines << u'\t' + cmdOspiteColumns[i] + (i + 1 < cmdOspiteColumns.size() ? QStringLiteral(",") : QString());
    lines << QStringLiteral(") VALUES (");
    for (qsizetype i = 0; i < cmdOspiteColumns.size(); ++i)
        lines << QStringLiteral("\t:") + cmdOspiteColumns[i] +
                     (i + 1 < cmdOspiteColumns.size() ? QStringLiteral(",") : QString());
    lines << QStringLiteral(")");
    return lines.join(QStringLiteral("\r\n"));
}

QVariant orDefault(const QVariant& value, const QVariant& fallback)
{
    return value.isNull() ? fallback : value;
}

// Importing a file into itself would read the guests it is writing.
void refuseSameFile(const QString& source, const QString& target)
{
    const QString sourceFile = QFileInfo(source).canonicalFilePath();
    if (!sourceFile.isEmpty() && sourceFile == QFileInfo(target).canonicalFilePath())
        throw sysutils::Exception(
            QStringLiteral("Il database di destinazione deve essere diverso dal database di origine"));
}

void updateFacility(db::Connection& newConn, const OldTableScan& old)
{
    db::Statement cmdStruttura(newConn, cmdStrutturaLines.join(QStringLiteral("\r\n")));
    cmdStruttura.bind(QStringLiteral("Codice"), QStringLiteral("ZOVAR"));
    cmdStruttura.bind(QStringLiteral("Denominazione"), old.value(QStringLiteral("RagioneSociale")));
    cmdStruttura.bind(QStringLiteral("Indirizzo"), old.value(QStringLiteral("Indirizzo")));
    cmdStruttura.bind(QStringLiteral("Luogo"), old.value(QStringLiteral("LuogoDislocazione")));
    cmdStruttura.bind(QStringLiteral("Comune"), old.value(QStringLiteral("CodiceComune")));
    cmdStruttura.bind(QStringLiteral("Circoscrizione"), QStringLiteral("----"));
    cmdStruttura.bind(QStringLiteral("Telefono"), old.value(QStringLiteral("Telefono")));
    cmdStruttura.bind(QStringLiteral("Fax"), old.value(QStringLiteral("Fax")));
    cmdStruttura.bind(QStringLiteral("Email"), old.value(QStringLiteral("Email")));
    cmdStruttura.bind(QStringLiteral("TipologiaID"), 0);
    cmdStruttura.bind(QStringLiteral("Pwd"), orDefault(old.value(QStringLiteral("Password")), defaultPassword));
    cmdStruttura.bind(QStringLiteral("Commenti"), migrationComment);
    cmdStruttura.execute();
}

} // namespace

QString TDataImportModule::GetConnectionString(const QString& path)
{
    return core::ConnectionStringFor(path);
}

int TDataImportModule::Import(const QString& ASource, const QString& ATarget)
{
    refuseSameFile(ASource, ATarget);
    db::Connection oldConn(GetConnectionString(ASource));
    db::Connection newConn(GetConnectionString(ATarget));
    int count = 0;

    oldConn.open();
    oldConn.execute(QStringLiteral("PRAGMA query_only = 1"));
    newConn.open();
    db::Transaction transaction(newConn);

    {
        OldTableScan tblStrutturaOld(oldConn, QStringLiteral("Struttura"), strutturaOldColumns);
        if (!tblStrutturaOld.next())
            throw sysutils::Exception(QStringLiteral("Non è presente alcuna struttura nel file da importare"));
        updateFacility(newConn, tblStrutturaOld);
    }

    const ReferenceLookup tblComune(newConn, QStringLiteral("Comune"), QStringLiteral("Comune"));
    const ReferenceLookup tblNazione(newConn, QStringLiteral("Nazione"), QStringLiteral("Codice"));
    const ReferenceLookup tblTipoDoc(newConn, QStringLiteral("TipoDocumento"), QStringLiteral("Codice"));
    const ReferenceLookup tblTipoEnte(newConn, QStringLiteral("TipoEnte"), QStringLiteral("Tipo"));
    OldTableScan tblOspiteOld(oldConn, QStringLiteral("Ospiti"), ospiteOldColumns);
    db::Statement cmdOspite(newConn, cmdOspiteSql());

    while (tblOspiteOld.next()) {
        const auto old = [&tblOspiteOld](const char16_t* column) { return tblOspiteOld.value(column); };
        const auto set = [&cmdOspite](const char16_t* parameter, const QVariant& value) {
            cmdOspite.bind(QString::fromUtf16(parameter), value);
        };
        set(u"NumeroScheda", old(u"Nu_Scheda"));
        set(u"ProgressivoScheda", old(u"Pr_Scheda"));
        set(u"TipoAlloggiamentoID", old(u"TipoAlloggiamento"));
        set(u"Cognome", old(u"Cognome"));
        set(u"Nome", old(u"Nome"));
        set(u"Sesso", old(u"Sesso"));
        set(u"DataArrivo", old(u"Data_Arrivo"));
        set(u"DataPartenza", old(u"X_DataPartenza"));
        set(u"NascitaData", old(u"Data_Na"));
        set(u"NascitaComuneID", tblComune.find(old(u"Luogo_Na")));
        set(u"NascitaNazioneID", tblNazione.find(old(u"Stato_Na")));
        set(u"CittadinanzaNazioneID", tblNazione.find(old(u"Cittadinanza")));
        set(u"ResidenzaComuneID", tblComune.find(old(u"LuogoResidenza")));
        set(u"ResidenzaRegioneID", QVariant());
        set(u"ResidenzaNazioneID", tblNazione.find(old(u"StatoResidenza")));
        set(u"DocumentoTipoID", tblTipoDoc.find(old(u"Doc_Id")));
        set(u"DocumentoNumero", orDefault(old(u"Doc_Num"), QStringLiteral("?")));
        set(u"DocumentoData", old(u"X_DocData"));
        set(u"DocumentoComuneID", tblComune.find(old(u"Doc_Luogo")));
        set(u"DocumentoNazioneID", tblNazione.find(old(u"Doc_Stato")));
        set(u"DocumentoTipoEnteID", tblTipoEnte.find(old(u"X_DocEnte")));
        set(u"Motivo", QStringLiteral(""));
        set(u"Mezzo", QStringLiteral(""));
        set(u"Firma", old(u"Firma"));
        set(u"TSInserimento",
            orDefault(old(u"DATA_INSERIMENTO"),
                      QVariant::fromValue(sysutils::DateTime::fromDateTime(QDateTime::currentDateTime()))));
        set(u"TSInvioQuestura", old(u"DataInvioQuestura"));
        set(u"TSInvioProvincia", old(u"DataInvioProvincia"));
        set(u"Commenti", migrationComment);
        cmdOspite.execute();
        ++count;
    }

    transaction.commit();
    return count;
}
