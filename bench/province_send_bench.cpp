// Sends 50 000 guests not yet sent to a stand-in Province server on this machine and prints
// the time of the whole call: building the table, encoding, posting, answering, stamping.

#include "ProvinceServer.h"
#include "BenchDatabase.h"
#include "data/DMSQL.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "rpc/JsonRpcCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    createBenchDatabase(folder, 50000);

    ProvinceServer server(std::make_unique<rpc::JsonRpcCodec>());
    server.replyBody(R"({"jsonrpc":"2.0","id":1,"result":{"Ricevuta":1,"SpedizioneOK":true,"Inseriti":50000,)"
                     R"("Errore":"","LogData":{"\/dsfields":[],"\/dsrows":[]}}})");
    QFile ini(DesktopIniPath());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    ini.write(QStringLiteral("[Orvel]\nServerAddr=127.0.0.1\nServerPort=%1\n").arg(server.port()).toUtf8());
    ini.close();

    TDesktopSQLModule module;
    TOrvelClient client;
    OrvelClient = &client;
    QElapsedTimer timer;
    timer.start();
    const auto answer = module.OspitiSendProvincia();
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%d guests sent and stamped in %.3f s (target: under 2 s); request of %.1f MB\n", answer->Inseriti,
                seconds, server.exchanges().value(0).body.size() / 1e6);
    OrvelClient = nullptr;
    QFile::remove(DesktopIniPath());
    return 0;
}
