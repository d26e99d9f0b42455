/*
 * Copies the previous version's facility row and guest cards into a client database. Import checks
 * the two paths, opens the old file read-only and the new one inside a transaction, and first
 * overwrites the new facility row through updateFacility. It then builds one RowCopy for the guest
 * insert, registering for each target parameter a straight copy, a reference lookup or a constant,
 * and binds and executes it once per old guest row. A value the target cannot hold surfaces
 * through refuseValue as an exception, so commit is reached only after every row went in.
 */
#include "dbadmin/DataImportModule.h"

#include "core/DatabaseLocation.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "dbadmin/ImportedValue.h"
#include "dbadmin/OldTableScan.h"
#include "dbadmin/ReferenceLookup.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"

#include <QDateTime>
#include <QFileInfo>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Stored in Commenti of the facility row and of every imported guest.
const QString migrationComment = QStringLiteral("Migrato da versione precedente di ZOVAR");
// Bound to Pwd when the old facility's Password is null.
const QString defaultPassword = QStringLiteral("tepul");

// Only the target's row with FID 0 is overwritten; the statement never inserts, so a target
// without that row gets no facility data.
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

// Parameter names equal the column names, which cmdOspiteSql and RowCopy's ':'-prefixed lookups
// rely on; each entry must also be set, copied or looked up in Import, or its parameter stays
// unbound and goes in as NULL.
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

// The old Struttura fields handed to the facility scan; updateFacility copies from these names.
const QStringList strutturaOldColumns = {
    QStringLiteral("RagioneSociale"), QStringLiteral("Indirizzo"), QStringLiteral("LuogoDislocazione"),
    QStringLiteral("CodiceComune"),   QStringLiteral("Telefono"),  QStringLiteral("Fax"),
    QStringLiteral("Email"),          QStringLiteral("Password"),
};

// Likewise for the old Ospiti fields read in Import's guest loop.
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
    // Example output: "INSERT INTO Ospite (", "\tNumeroScheda,", ..., "\tCommenti", ") VALUES (",
    // "\t:NumeroScheda,", ..., "\t:Commenti", ")", joined by CRLF; the last entry of each list
    // gets no comma.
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

// Importing a file into itself would read the guests it is writing.
void refuseSameFile(const QString& source, const QString& target)
{
    // canonicalFilePath resolves links and relative parts and is empty for a file that does not
    // exist, so a missing source skips the check and is reported when opened instead.
    const QString sourceFile = QFileInfo(source).canonicalFilePath();
    if (!sourceFile.isEmpty() && sourceFile == QFileInfo(target).canonicalFilePath())
        throw sysutils::Exception(
            QStringLiteral("Il database di destinazione deve essere diverso dal database di origine"));
}

// Raised for an old value that the new database cannot hold: the import stops and rolls back.
[[noreturn]] void refuseValue(const QString& table, int row, const QString& field, const QString& reason)
{
    // The row is counted from 1, as RowCopy::bindRow receives it, and the reason is the
    // converter's own text.
    throw sysutils::Exception(QStringLiteral("Impossibile importare il campo %1 della riga %2 della tabella %3: %4.\n\n"
                                             "L'importazione è stata annullata: il database di destinazione non è "
                                             "stato modificato.")
                                  .arg(field)
                                  .arg(row)
                                  .arg(table, reason));
}

// Binds the statement's parameters from the current old row, each value converted to its
// column's type. Parameters, old columns and column types are resolved once, when the copy is
// set up; constant values are bound then too and stay bound from row to row.
class RowCopy {
public:
    // Keeps references to the statement, the column types and the scan, so all three must outlive
    // the copy; both callers declare them before it.
    RowCopy(db::Statement& command, const TargetColumns& columns, const OldTableScan& old, const QString& oldTable)
        : command_(command)
        , columns_(columns)
        , old_(old)
        , oldTable_(oldTable)
    {
    }

    // The old field's value, or fallback when it is null.
    void copy(const QString& parameter, const QString& oldField, const QVariant& fallback = {})
    {
        // Resolved once here: the parameter's slot, the scan's column index and the target
        // column's declared type; the field name is kept only for error messages.
        steps_.push_back({slotOf(parameter), old_.columnOf(oldField), oldField, columns_.typeOf(parameter), fallback});
    }
    // The ID that the old field's text finds in a reference table.
    void lookUp(const QString& parameter, ReferenceLookup& table, const QString& oldField)
    {
        // A lookup step carries no type or fallback; its non-null table marks it, and bindRow
        // binds whatever find returns without conversion.
        steps_.push_back({slotOf(parameter), old_.columnOf(oldField), oldField, {}, {}, &table});
    }
    // Not recorded as a step, so bindRow never rebinds it.
    void set(const QString& parameter, const QVariant& value) { command_.bind(parameter, value); }

    // Binds the values of the old row numbered row (from 1, for messages).
    void bindRow(int row)
    {
        // Reset before rebinding, so the previous execution is finished before the next row's
        // values go in.
        command_.reset();
        const db::Statement& old = old_.statement();
        for (const Step& step : steps_) {
            // Lookup results are bound outside the try, so a failure in find reaches the caller as
            // raised, not as a refused field.
            if (step.table) {
                db::bindValue(command_.handle(), step.slot, step.table->find(old, step.column));
                continue;
            }
            try {
                // A null old value takes the fallback through the same conversion as a real value,
                // so a fallback too must fit the column; with no fallback the empty QVariant
                // converts to null.
                if (old.isNull(step.column))
                    db::bindValue(command_.handle(), step.slot, convertImported(step.fallback, step.type));
                else
                    bindImported(old, step.column, step.type, command_, step.slot);
            } catch (const sysutils::ConvertError& error) {
                // refuseValue never returns, so a refused value ends the whole import here.
                refuseValue(oldTable_, row, step.oldField, error.message());
            }
        }
    }

private:
    // One registered parameter: table is non-null only for lookUp steps, and type and fallback are
    // used only when it is null.
    struct Step {
        int slot = 0;
        int column = 0;
        QString oldField;
        db::DeclaredFieldType type;
        QVariant fallback;
        ReferenceLookup* table = nullptr;
    };

    int slotOf(const QString& parameter) const
    {
        // SQLite parameter names include their ':' prefix, as the SQL texts write them; the index
        // is 0 for a name the statement lacks, which the assertion catches in debug builds only.
        const int slot = sqlite3_bind_parameter_index(command_.handle(), (u':' + parameter).toUtf8().constData());
        Q_ASSERT(slot > 0);
        return slot;
    }

    db::Statement& command_;
    const TargetColumns& columns_;
    const OldTableScan& old_;
    QString oldTable_;
    std::vector<Step> steps_;
};

// The caller must already have moved the scan onto its first row; that row is bound as row 1 and
// written over the target's facility row.
void updateFacility(db::Connection& newConn, const OldTableScan& old)
{
    db::Statement cmdStruttura(newConn, cmdStrutturaLines.join(QStringLiteral("\r\n")));
    const TargetColumns columns(newConn, QStringLiteral("Struttura"));
    RowCopy row(cmdStruttura, columns, old, QStringLiteral("Struttura"));
    // Codice, Circoscrizione, TipologiaID and Commenti get fixed values rather than old ones.
    row.set(QStringLiteral("Codice"), QStringLiteral("ZOVAR"));
    row.copy(QStringLiteral("Denominazione"), QStringLiteral("RagioneSociale"));
    row.copy(QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"));
    row.copy(QStringLiteral("Luogo"), QStringLiteral("LuogoDislocazione"));
    row.copy(QStringLiteral("Comune"), QStringLiteral("CodiceComune"));
    row.set(QStringLiteral("Circoscrizione"), QStringLiteral("----"));
    row.copy(QStringLiteral("Telefono"), QStringLiteral("Telefono"));
    row.copy(QStringLiteral("Fax"), QStringLiteral("Fax"));
    row.copy(QStringLiteral("Email"), QStringLiteral("Email"));
    row.set(QStringLiteral("TipologiaID"), 0);
    row.copy(QStringLiteral("Pwd"), QStringLiteral("Password"), defaultPassword);
    row.set(QStringLiteral("Commenti"), migrationComment);
    row.bindRow(1);
    cmdStruttura.execute();
}

} // namespace

// The check is only stored here and applied when Import runs.
TDataImportModule::TDataImportModule(FormatCheck isPreviousVersionFile)
    : isPreviousVersionFile_(std::move(isPreviousVersionFile))
{
}

QString TDataImportModule::GetConnectionString(const QString& path)
{
    return core::ConnectionStringFor(path);
}

int TDataImportModule::Import(const QString& ASource, const QString& ATarget)
{
    // Checks that need no database connection come first: the same-file check, then the format
    // check.
    refuseSameFile(ASource, ATarget);
    // A missing file is told as such when it is opened.
    if (QFileInfo::exists(ASource) && !isPreviousVersionFile_(ASource))
        throw sysutils::Exception(
            QStringLiteral("Il file \"%1\" non è un database della versione precedente di ZOVAR.").arg(ASource));
    db::Connection oldConn(GetConnectionString(ASource));
    db::Connection newConn(GetConnectionString(ATarget));
    int count = 0;

    oldConn.open();
    // The old file is only read; query_only makes the engine refuse any write through this
    // connection.
    oldConn.execute(QStringLiteral("PRAGMA query_only = 1"));
    newConn.open();
    // Everything written to the target from here on belongs to this transaction.
    db::Transaction transaction(newConn);

    {
        // The scan lives only in this block, so it is finished before the guest tables are read.
        OldTableScan tblStrutturaOld(oldConn, QStringLiteral("Struttura"), strutturaOldColumns);
        // The first row is taken as the facility; any further Struttura rows are ignored.
        if (!tblStrutturaOld.next())
            throw sysutils::Exception(QStringLiteral("Non è presente alcuna struttura nel file da importare"));
        updateFacility(newConn, tblStrutturaOld);
    }

    // tblNazione serves four guest parameters and tblComune three.
    ReferenceLookup tblComune(newConn, QStringLiteral("Comune"), QStringLiteral("Comune"));
    ReferenceLookup tblNazione(newConn, QStringLiteral("Nazione"), QStringLiteral("Codice"));
    ReferenceLookup tblTipoDoc(newConn, QStringLiteral("TipoDocumento"), QStringLiteral("Codice"));
    ReferenceLookup tblTipoEnte(newConn, QStringLiteral("TipoEnte"), QStringLiteral("Tipo"));
    OldTableScan tblOspiteOld(oldConn, QStringLiteral("Ospiti"), ospiteOldColumns);
    db::Statement cmdOspite(newConn, cmdOspiteSql());

    const TargetColumns ospiteColumns(newConn, QStringLiteral("Ospite"));
    // Reading the clock reads the time zone too: once for the whole run.
    const QVariant now = QVariant::fromValue(sysutils::DateTime::fromDateTime(QDateTime::currentDateTime()));
    RowCopy row(cmdOspite, ospiteColumns, tblOspiteOld, QStringLiteral("Ospiti"));
    row.copy(u"NumeroScheda"_s, u"Nu_Scheda"_s);
    row.copy(u"ProgressivoScheda"_s, u"Pr_Scheda"_s);
    row.copy(u"TipoAlloggiamentoID"_s, u"TipoAlloggiamento"_s);
    row.copy(u"Cognome"_s, u"Cognome"_s);
    row.copy(u"Nome"_s, u"Nome"_s);
    row.copy(u"Sesso"_s, u"Sesso"_s);
    row.copy(u"DataArrivo"_s, u"Data_Arrivo"_s);
    row.copy(u"DataPartenza"_s, u"X_DataPartenza"_s);
    row.copy(u"NascitaData"_s, u"Data_Na"_s);
    row.lookUp(u"NascitaComuneID"_s, tblComune, u"Luogo_Na"_s);
    row.lookUp(u"NascitaNazioneID"_s, tblNazione, u"Stato_Na"_s);
    row.lookUp(u"CittadinanzaNazioneID"_s, tblNazione, u"Cittadinanza"_s);
    row.lookUp(u"ResidenzaComuneID"_s, tblComune, u"LuogoResidenza"_s);
    // ResidenzaRegioneID is always null, since the old database supplies no region.
    row.set(u"ResidenzaRegioneID"_s, QVariant());
    row.lookUp(u"ResidenzaNazioneID"_s, tblNazione, u"StatoResidenza"_s);
    row.lookUp(u"DocumentoTipoID"_s, tblTipoDoc, u"Doc_Id"_s);
    // A null Doc_Num becomes "?" and a null DATA_INSERIMENTO the run's start time; both pass
    // through conversion like real values.
    row.copy(u"DocumentoNumero"_s, u"Doc_Num"_s, QStringLiteral("?"));
    row.copy(u"DocumentoData"_s, u"X_DocData"_s);
    row.lookUp(u"DocumentoComuneID"_s, tblComune, u"Doc_Luogo"_s);
    row.lookUp(u"DocumentoNazioneID"_s, tblNazione, u"Doc_Stato"_s);
    row.lookUp(u"DocumentoTipoEnteID"_s, tblTipoEnte, u"X_DocEnte"_s);
    // Motivo and Mezzo get empty text, not null.
    row.set(u"Motivo"_s, QStringLiteral(""));
    row.set(u"Mezzo"_s, QStringLiteral(""));
    row.copy(u"Firma"_s, u"Firma"_s);
    row.copy(u"TSInserimento"_s, u"DATA_INSERIMENTO"_s, now);
    row.copy(u"TSInvioQuestura"_s, u"DataInvioQuestura"_s);
    row.copy(u"TSInvioProvincia"_s, u"DataInvioProvincia"_s);
    row.set(u"Commenti"_s, migrationComment);
    // The first guest is bound as row 1, so messages count rows from 1, and count ends as the
    // number of rows inserted.
    while (tblOspiteOld.next()) {
        row.bindRow(count + 1);
        cmdOspite.execute();
        ++count;
    }

    // Only here do the facility update and all guest inserts become permanent; any earlier
    // exception skips it.
    transaction.commit();
    return count;
}
