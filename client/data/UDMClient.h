#pragma once

#include "data/UObjCamere.h"
#include "data/UObjPrezzi.h"
#include "db/MemTable.h"
#include "sysutils/DateTime.h"

#include <QObject>
#include <memory>
#include <vector>

namespace db {
class DataSet;
}

namespace rpc {
class ClientModule;
class HttpClient;
class Record;
class Value;
} // namespace rpc

// The answer of "GuestSend"; LogData lives and dies with it.
class TGuestSendResult {
public:
    // The server's validation rows, one per guest.
    db::MemTable LogData;
    bool SpedizioneOK = false;
    qint64 Ricevuta = 0;
    QString Errore;
    qint32 Inseriti = 0;
};

// The client's one gateway to the Province server: the connection settings of section
// "Orvel" of "OrvelDesktop.ini", read once at creation, and the six remote functions. Each
// call waits for its answer; an answer that is the server's failure raises an error with the
// server's text.
class TOrvelClient : public QObject {
    Q_OBJECT

public:
    explicit TOrvelClient(QObject* owner = nullptr);
    ~TOrvelClient() override;

    // Server address, port, data format and path on the server; missing keys take their
    // defaults.
    void LoadConfig();
    // Opens the connection unless open; closes it when open.
    void Connect();
    void Disconnect();

    // Sends the facility row of dsStruttura and every field and row of dsOspiti; the new
    // result goes to aResult only when the answer was read whole.
    void GuestSend(db::DataSet& dsStruttura, db::DataSet& dsOspiti, std::unique_ptr<TGuestSendResult>& aResult);
    void GuestSendCamere(const QString& codice, const QString& password, const std::vector<TCameraObj>& values);
    void GuestSendPrezzi(const QString& codice, const QString& password, const TPrezzoObj& values);
    QString GuestGetTemplConsis(const QString& codice, const QString& password);
    void GuestSendConsistenza(const QString& codice, const QString& password, const QString& values);
    // Searches the receipts of the days from Inizio to Fine; aTable takes the answer's columns
    // and rows.
    void GuestRicevute(const QString& codice, const QString& password, sysutils::DateTime Inizio,
                       sysutils::DateTime Fine, db::MemTable& aTable);

    // While a call waits for the server, this control alone takes user input (the button
    // that cancels); Cancel ends the wait, and the call fails.
    void SetCancelControl(QObject* control);
    bool IsWaiting() const;
    void Cancel();

    // The connection and the client module, whose settings LoadConfig made.
    const rpc::HttpClient& Http() const { return *FHttp; }
    rpc::HttpClient& Http() { return *FHttp; }
    const rpc::ClientModule& ClientModule() const { return *FClientModule; }

private:
    void DataModuleCreate();
    // The answer of the call; an exception value raises its text.
    rpc::Value Execute(const QString& method, const rpc::Record& params);

    rpc::HttpClient* FHttp = nullptr;
    std::unique_ptr<rpc::ClientModule> FClientModule;
};

extern TOrvelClient* OrvelClient;
