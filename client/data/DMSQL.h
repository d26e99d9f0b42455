#pragma once

#include "db/Connection.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "db/Table.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class TGuestSendResult;

// The number of steps that follow.
using TMaxProgressEvent = std::function<void(int aMax)>;
// The 1-based step just reached; the handler sets aAbort to stop the operation.
using TStepProgressEvent = std::function<void(int aCurrIndex, bool& aAbort)>;

// The main window's year state, read by the new-card and duplicate rules.
struct TGuestYearState {
    int OpenYear = 0;      // the year of the latest arrival stored when the command started
    int NewYearChoice = 0; // 1 when the user chose to start the numbering of a new year
};

// How the guest data set opens: every guest at once, or first the guests of the latest year
// of arrival, which end the guests' order and hold the last card, so that a window can show
// that card before the older years are read.
enum class TGuestOpening { AllGuests, LatestYearFirst };

// The client's database layer: one connection to the client database and the data sets the
// windows, checks, sends, exports and reports work on.
class TDesktopSQLModule : public QObject {
    Q_OBJECT

public:
    // Opens the database; a failure leaves nothing open and is raised.
    explicit TDesktopSQLModule(QObject* owner = nullptr, TGuestOpening opening = TGuestOpening::AllGuests);
    ~TDesktopSQLModule() override;

    // Whether the guest data set holds only the latest year's guests so far.
    bool OlderGuestsPending() const { return FOlderGuestsPending; }
    // Reads every guest, when only the latest year's were read, and stays on the last one, as
    // an opening of every guest at once leaves the guest data set.
    void ReadOlderGuests();

    int AnnoUltimaReg();
    int CounterGet(const QString& AName);
    void CounterSet(const QString& AName, int AValue);
    QString ComuneFromCodiceQuestura(const QString& codiceQuestura);
    QString RegioneFromProvincia(const QString& provincia);
    QString SiglaFromCodiceQuestura(const QString& codiceQuestura);

    // Guest cards.
    void OspiteCheck();
    void OspitiDuplicate();
    void OspiteMarkReset(bool MarkProvincia, bool MarkQuestura);

    // Police export.
    int OspitiSaveQuestura(const QString& AFileName);
    QString OspitiQuesturaText(db::DataSet& dataSet, QList<qint64>& ids);
    QString OspiteQuesturaRecord(db::DataSet& dataSet);
    void OspitiMarkQuestura(const QList<qint64>& ids);
    void OspitiMarkProvincia(const QList<qint64>& ids);

    // Province server. Each exchange connects the client for its time only.
    std::unique_ptr<TGuestSendResult> OspitiSendProvincia();
    std::unique_ptr<TGuestSendResult> OspitiSendProvinciaFromFile(const QString& APath);
    void CamereSendProvincia();
    void PrezziSendProvincia();
    QString ConsistenzaGetTemplate();
    void ConsistenzaSendProvincia(const QString& aValues);

    TMaxProgressEvent OnMaxProgress;
    TStepProgressEvent OnProgress;
    // Provided by the main window; read while a guest row is appended.
    std::function<TGuestYearState()> YearState;

    // Components, in declaration order.
    db::Connection dbConnection;
    db::Table tblStruttura;
    db::Table tblTipoStruttura;
    db::Table tblTipoAlloggiamento;
    db::Table tblNazione;
    db::Table tblComune;
    db::Table tblTipoDocumento;
    db::Table tblTipoEnte;
    db::Query sqlGeneratorScheda;
    db::Query qryGetQuestura;
    db::Query qryGetProvincia;
    db::Table tblRegione;
    db::MemTable cdsSesso;
    db::Query qryCounterGet;
    db::Query tblOspite;
    db::Table tblComuneNascita;
    db::Table tblComuneAll;
    db::Table tblCamere;
    db::Table tblPrezzi;
    db::Query QryTipoCamere;

private:
    void DeclareComponents();
    void DeclareOspite();
    void DeclareQuestura();
    void DeclareProvincia();
    QString FacilityText(const char* column);
    void MarkGuests(const QString& markColumn, const QList<qint64>& ids);
    void OpenDatabase(TGuestOpening opening);
    void OpenLatestGuests();
    void CloseDatabase();
    QList<db::DataSet*> DataSetsInDeclarationOrder();
    QString NameLookup(const QString& sql, const QString& parameter, const QString& value, const QString& column);

    void tblNazioneCalcFields(db::DataSet& dataSet);
    void tblTipoDocumentoCalcFields(db::DataSet& dataSet);
    void tblTipoEnteCalcFields(db::DataSet& dataSet);
    bool tblComuneNascitaFilterRecord(db::DataSet& dataSet);
    void tblStrutturaBeforePost(db::DataSet& dataSet);
    void tblStrutturaAfterPost(db::DataSet& dataSet);
    void tblCamereAfterInsert(db::DataSet& dataSet);
    void OpenTipoCamere(int tipologiaID);

    void tblOspiteBeforePost(db::DataSet& dataSet);
    void tblOspiteBeforeWrite(db::DataSet& dataSet);
    void tblOspiteNewRecord(db::DataSet& dataSet);
    void tblOspiteCalcFields(db::DataSet& dataSet);
    void tblOspiteTipoAlloggiamentoIDChange(db::Field& field);
    void ClearComuneOutsideItaly(const QString& nationNameField, const QString& comuneField);
    TGuestYearState CurrentYearState() const;

    bool FCheckCamere = false;
    bool FOlderGuestsPending = false;
};

extern TDesktopSQLModule* DesktopSQLModule;
